// UiEvent: a multicast callback list for interface elements (a button's
// onClick, a toggle's onValueChanged ...). Listeners are removed by the id
// that AddListener returned; listeners added or removed while the event is
// being invoked take effect from the next Invoke.
//
//   platform::UiEvent<bool> changed;
//   int id = changed.AddListener([](bool on) { platform::Log::Info("on: {}", on); });
//   changed.Invoke(true);
//   changed.RemoveListener(id);
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <typename... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  int AddListener(Listener listener) {
    if (!listener) return 0;
    listeners_.push_back({++lastId_, std::move(listener)});
    return lastId_;
  }
  bool RemoveListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (it->first != id) continue;
      listeners_.erase(it);
      return true;
    }
    return false;
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    // A copy, so that a listener may remove itself or others.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) listener(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int lastId_ = 0;
};

}  // namespace platform

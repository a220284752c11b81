// MulticastAction: the listeners of one event, called in the order they
// subscribed.
//
// Rules (the same for every event of the game):
//   - Add appends: the same callback added twice runs twice per raise;
//   - Remove takes away the last subscription of that callback only, and a
//     callback that was never added changes nothing;
//   - Invoke calls the listeners subscribed when the raise began; one that
//     throws stops the raise there, and the exception reaches the raiser.
//
//   MulticastAction<int> onGold;
//   GameAction<int> show([](int num) { ... });
//   onGold.Add(show);
//   onGold.Invoke(100);
//   onGold.Remove(show);
#pragma once

#include "foundation/GameAction.h"
#include "platform/core/ScratchLists.h"

#include <algorithm>
#include <cstddef>
#include <vector>

template <typename... Args>
class MulticastAction {
 public:
  using Action = GameAction<Args...>;

  void Add(const Action& action) {
    if (action) listeners_.push_back(action);
  }

  // True when a subscription was removed.
  bool Remove(const Action& action) {
    auto last = std::find(listeners_.rbegin(), listeners_.rend(), action);
    if (last == listeners_.rend()) return false;
    listeners_.erase(std::next(last).base());
    return true;
  }

  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    // The snapshot's list is kept for the next raise, so raising allocates nothing.
    auto snapshot = snapshots_.Borrow();
    snapshot->assign(listeners_.begin(), listeners_.end());
    for (const Action& listener : *snapshot) listener(args...);
  }

  bool Empty() const { return listeners_.empty(); }
  std::size_t Count() const { return listeners_.size(); }

 private:
  std::vector<Action> listeners_;
  mutable platform::ScratchLists<Action> snapshots_;  // one list per raise in progress
};

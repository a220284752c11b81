// AssetRequest: an asynchronous load in flight. AssetLoader::LoadAsync hands
// it out at once; it completes during a later AssetLoader::Update, never
// inside the call that asked for it. Awaitable wrappers attach with OnDone.
//
//   auto request = loader.LoadAsync<platform::SpriteRef>(address);
//   request->OnDone([](const auto& r) { if (r.error.empty()) use(*r.value); });
//   loader.Update();                               // next frame: request->done
#pragma once

#include "platform/assets/AssetResult.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

template <typename T>
class AssetRequest {
 public:
  using Callback = std::function<void(const AssetRequest&)>;

  explicit AssetRequest(std::string requested) : address(std::move(requested)) {}

  std::string address;
  bool done = false;
  std::string error;  // empty on success
  std::optional<T> value;

  bool Succeeded() const { return done && error.empty(); }

  // Runs `callback` when the request completes, or now if it already has.
  void OnDone(Callback callback) {
    if (done) {
      callback(*this);
    } else {
      callbacks_.push_back(std::move(callback));
    }
  }

  // Called by the loader.
  void Complete(AssetResult<T> result) {
    value = std::move(result.value);
    error = std::move(result.error);
    done = true;
    auto callbacks = std::exchange(callbacks_, {});
    for (Callback& callback : callbacks) callback(*this);
  }

 private:
  std::vector<Callback> callbacks_;
};

}  // namespace platform

// Promise: the producer side of a Future, settled once on the main thread.
//
// Copies share one result. If the last copy goes away unsettled, the future gets an
// exception, so no routine waits forever for a producer that gave up.
//
//   platform::Promise<Bytes> promise;
//   loader.Request(address, [promise](Bytes bytes) { promise.SetValue(std::move(bytes)); });
//   return promise.GetFuture();
//
// Settle it, and drop its last copy, on the main thread: the state is not locked.
#pragma once

#include "platform/core/Log.h"
#include "platform/routine/Future.h"
#include "platform/routine/FutureState.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace platform {

template <typename T>
class Promise {
 public:
  Promise() : owner_(std::make_shared<Owner>()) {}

  Future<T> GetFuture() const { return owner_ ? Future<T>(owner_->state) : Future<T>(); }
  bool IsSet() const { return owner_ && owner_->state->IsReady(); }

  void SetValue() const requires std::is_void_v<T> {
    if (State* state = Checked()) state->SetValue({});
  }
  template <typename U>
  requires(
      !std::is_void_v<T> &&
      std::is_constructible_v<typename detail::FutureState<T>::Stored, U&&>) void SetValue(U&& value) const {
    if (State* state = Checked())
      state->SetValue(typename detail::FutureState<T>::Stored(std::forward<U>(value)));
  }
  void SetException(std::exception_ptr error) const {
    if (State* state = Checked()) state->SetException(std::move(error));
  }

 private:
  using State = detail::FutureState<T>;

  // Breaks the promise when the last copy is dropped unsettled.
  struct Owner {
    std::shared_ptr<State> state = std::make_shared<State>();
    Owner() = default;
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    ~Owner() {
      if (!state->IsReady()) {
        state->SetException(std::make_exception_ptr(std::runtime_error("promise dropped without a result")));
      }
    }
  };

  State* Checked() const {
    if (!owner_) Log::Error("Promise: used after being moved from");
    return owner_ ? owner_->state.get() : nullptr;
  }

  std::shared_ptr<Owner> owner_;
};

}  // namespace platform

// Future: a result that engine code delivers later on the main thread, awaitable by
// a routine (asset loads, web requests, view openings).
//
// The producer keeps the Promise and settles it once; a routine awaiting the Future
// resumes at the runner's next Update (never inside SetValue), or at once if the
// result is already there. `co_await` gives a copy of the value or throws the stored
// exception. Futures are cheap to copy; all copies share one result.
//
//   platform::Promise<std::string> promise;
//   platform::Future<std::string> reply = promise.GetFuture();
//   ...  // later, on the main thread:   promise.SetValue("ok");
//
//   platform::Task<void> ShowReply(platform::Future<std::string> reply) {
//     std::string text = co_await reply;
//   }
//   if (reply.IsReady() && !reply.HasError()) use(reply.Get());   // without a routine
#pragma once

#include "platform/routine/FutureState.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/routine/Task.h"

#include <coroutine>
#include <memory>
#include <stdexcept>
#include <utility>

namespace platform {

template <typename T>
class Promise;

template <typename T>
class Future {
 public:
  // An empty future: never ready; awaiting or reading it throws.
  Future() = default;

  bool IsValid() const { return static_cast<bool>(state_); }
  bool IsReady() const { return state_ && state_->IsReady(); }
  bool HasError() const { return IsReady() && state_->HasError(); }
  // The value (const T&, nothing for void); throws the stored exception, or if not ready.
  decltype(auto) Get() const {
    if (!state_) throw std::logic_error("Future::Get on an empty future");
    return state_->Get();
  }

  class Awaiter {
   public:
    explicit Awaiter(std::shared_ptr<detail::FutureState<T>> state) : state_(std::move(state)) {}
    Awaiter(const Awaiter&) = delete;
    Awaiter& operator=(const Awaiter&) = delete;
    ~Awaiter() { Unregister(); }

    bool await_ready() const noexcept { return !state_ || state_->IsReady(); }
    template <typename Awaiting>
    void await_suspend(std::coroutine_handle<Awaiting> leaf) {
      const detail::RoutineContext& at = leaf.promise().context;
      waiter_ = {at.runner, at.slot, at.runner->QueueWake(at.slot, leaf)};
      state_->AddWaiter(&waiter_);
      registered_ = true;
    }
    T await_resume() {
      Unregister();
      if (!state_) throw std::logic_error("awaited an empty Future");
      return state_->Get();
    }

   private:
    void Unregister() {
      if (registered_) state_->RemoveWaiter(&waiter_);
      registered_ = false;
    }

    std::shared_ptr<detail::FutureState<T>> state_;
    detail::FutureWaiter waiter_;
    bool registered_ = false;
  };

  Awaiter operator co_await() const { return Awaiter(state_); }

 private:
  friend class Promise<T>;
  explicit Future(std::shared_ptr<detail::FutureState<T>> state) : state_(std::move(state)) {}

  std::shared_ptr<detail::FutureState<T>> state_;
};

}  // namespace platform

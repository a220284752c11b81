// Task: one step of a routine that another routine can await.
//
// A Task owns its coroutine frame, starts only when it is awaited (or handed to a
// RoutineRunner), and gives its value, or rethrows its exception, to whoever awaits
// it. A task that finishes at once hands its result over without suspending the
// awaiter; one that finishes later transfers control straight back to the awaiter
// (symmetric transfer). A task is awaited once; it is move-only.
//
//   platform::Task<int> CountCoins() {
//     co_await platform::NextFrame();
//     co_return 3;
//   }
//   platform::Task<void> OpenShop() {
//     int coins = co_await CountCoins();   // throws here if CountCoins threw
//     ...
//   }
//   runner.Start(OpenShop());
#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace platform {

class RoutineRunner;
template <typename T = void>
class Task;

namespace detail {

// Where a routine lives. The started task and every task it awaits carry the same
// context, so a wait deep inside nested tasks reaches the runner through its promise.
struct RoutineContext {
  RoutineRunner* runner = nullptr;
  std::uint32_t slot = 0;
};

class TaskPromiseBase {
 public:
  // How the awaiting task and this one meet when this one ends (see Task::Awaiter).
  enum class Handoff : std::uint8_t { None, Starting, FinishedAtOnce, AwaiterSuspended };

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <typename Awaiting>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Awaiting> done) noexcept {
      TaskPromiseBase& promise = done.promise();
      if (promise.handoff == Handoff::Starting) {
        promise.handoff = Handoff::FinishedAtOnce;  // the awaiter is still on the stack and goes on
        return std::noop_coroutine();
      }
      return promise.continuation ? promise.continuation : std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };

  std::suspend_always initial_suspend() noexcept { return {}; }
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { error = std::current_exception(); }

  RoutineContext context;
  std::coroutine_handle<> continuation;  // the awaiting task; empty for a started routine
  Handoff handoff = Handoff::None;
  std::exception_ptr error;

 protected:
  void RethrowError() const {
    if (error) std::rethrow_exception(error);
  }
};

template <typename T>
class TaskPromise : public TaskPromiseBase {
 public:
  Task<T> get_return_object() noexcept;

  template <typename U = T>
  requires std::convertible_to<U&&, T>
  void return_value(U&& value) { value_.emplace(std::forward<U>(value)); }

  T TakeResult() {
    RethrowError();
    return std::move(*value_);
  }

 private:
  std::optional<T> value_;
};

template <>
class TaskPromise<void> : public TaskPromiseBase {
 public:
  Task<void> get_return_object() noexcept;
  void return_void() noexcept {}
  void TakeResult() const { RethrowError(); }
};

}  // namespace detail

template <typename T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle handle) noexcept : handle_(handle) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool IsValid() const noexcept { return static_cast<bool>(handle_); }
  bool IsDone() const noexcept { return handle_ && handle_.done(); }

  auto operator co_await() noexcept { return Awaiter{handle_}; }

 private:
  friend class RoutineRunner;

  struct Awaiter {
    Handle child;

    bool await_ready() const noexcept { return !child || child.done(); }
    // The child runs inside this call. If it finishes at once the parent goes on without
    // suspending; otherwise the child's end transfers straight back to the parent. Resuming
    // here instead of returning the child keeps loops over quick tasks from growing the
    // stack where the compiler does not turn the transfer into a tail call (debug builds).
    template <typename Awaiting>
    bool await_suspend(std::coroutine_handle<Awaiting> parent) {
      promise_type& promise = child.promise();
      promise.context = parent.promise().context;
      promise.continuation = parent;
      promise.handoff = promise_type::Handoff::Starting;
      child.resume();
      if (promise.handoff == promise_type::Handoff::FinishedAtOnce) return false;
      promise.handoff = promise_type::Handoff::AwaiterSuspended;
      return true;
    }
    T await_resume() {
      if (!child) throw std::logic_error("awaited an empty Task");
      return child.promise().TakeResult();
    }
  };

  Handle Release() noexcept { return std::exchange(handle_, {}); }
  void Reset() noexcept {
    if (handle_) std::exchange(handle_, {}).destroy();
  }

  Handle handle_;
};

namespace detail {

template <typename T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
  return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
  return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

}  // namespace detail
}  // namespace platform

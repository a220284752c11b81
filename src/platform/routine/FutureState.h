// FutureState: the shared state behind one Promise<T> and its Future<T>s.
//
// Used by Future<T> and Promise<T>; game code uses those.
#pragma once

#include "platform/routine/FutureCore.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

namespace platform::detail {

template <typename T>
class FutureState : public FutureCore {
 public:
  using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

  void SetValue(Stored value) {
    if (!CanSettle()) return;
    value_.emplace(std::move(value));
    MarkReady();
  }
  void SetException(std::exception_ptr error) {
    if (!CanSettle()) return;
    error_ = error ? std::move(error) : std::make_exception_ptr(std::logic_error("null exception"));
    MarkReady();
  }

  bool HasError() const { return static_cast<bool>(error_); }

  // The value (nothing for void); throws the stored exception, or if not ready yet.
  decltype(auto) Get() const {
    if (!IsReady()) throw std::logic_error("Future::Get before the result was set");
    if (error_) std::rethrow_exception(error_);
    if constexpr (std::is_void_v<T>) {
      return;
    } else {
      return static_cast<const T&>(*value_);
    }
  }

 private:
  std::optional<Stored> value_;
  std::exception_ptr error_;
};

}  // namespace platform::detail

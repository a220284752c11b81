// FutureCore: the part of a Future's shared state that does not depend on its type:
// whether it is settled, and which suspended routines to wake when it is.
//
// Used by Future<T> and Promise<T>; game code uses those.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class RoutineRunner;

namespace detail {

// Lives inside the awaiting routine's frame and leaves the list when that frame goes.
struct FutureWaiter {
  RoutineRunner* runner = nullptr;
  std::uint32_t slot = 0;
  std::uint64_t waitId = 0;
};

class FutureCore {
 public:
  bool IsReady() const { return ready_; }
  void AddWaiter(FutureWaiter* waiter);
  void RemoveWaiter(FutureWaiter* waiter);

 protected:
  // False (and a warning) if it was settled before: a result is set once.
  bool CanSettle() const;
  // Hands every waiting routine to its runner; they resume at its next Update.
  void MarkReady();

 private:
  bool ready_ = false;
  std::vector<FutureWaiter*> waiters_;
};

}  // namespace detail
}  // namespace platform

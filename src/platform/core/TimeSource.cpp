/*
 * Supplies the system time source, one shared object that reads the system clock afresh at each
 * query.
 */
#include "platform/core/TimeSource.h"

#include <chrono>

#include "platform/core/TimeSpan.h"

namespace platform {
namespace {

constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

class SystemTimeSource final : public TimeSource {
 public:
  int64_t UtcNowTicks() const override {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
    // One microsecond is ten ticks, so results move in steps of ten: 1 s after the epoch adds
    // 10,000,000.
    return kUnixEpochTicks + micros * 10;
  }
};

}  // namespace

std::shared_ptr<const TimeSource> TimeSource::System() {
  static const auto source = std::make_shared<const SystemTimeSource>();
  return source;
}

}  // namespace platform

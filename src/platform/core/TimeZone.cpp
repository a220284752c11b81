#include "platform/core/TimeZone.h"

#include <algorithm>
#include <ctime>

namespace platform {
namespace {

constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// localtime_r is asked only inside years 1902..2037 so that a 32-bit time_t
// never overflows; instants outside take the offset of the nearest edge.
constexpr int64_t kMinQuerySeconds = -2'145'916'800;
constexpr int64_t kMaxQuerySeconds = 2'145'916'800;

int64_t FloorDiv(int64_t value, int64_t divisor) {
  int64_t q = value / divisor;
  return (value % divisor != 0 && value < 0) ? q - 1 : q;
}

class SystemTimeZone final : public TimeZone {
 public:
  TimeSpan UtcOffsetAtUtc(int64_t utcTicks) const override {
    int64_t unixSeconds = FloorDiv(utcTicks - kUnixEpochTicks, TimeSpan::kTicksPerSecond);
    std::time_t t = static_cast<std::time_t>(std::clamp(unixSeconds, kMinQuerySeconds, kMaxQuerySeconds));
    std::tm parts{};
    if (localtime_r(&t, &parts) == nullptr) return TimeSpan();
    // timegm reads the local broken-down time as if it were universal.
    return TimeSpan::FromSeconds(static_cast<double>(timegm(&parts) - t));
  }
};

class FixedTimeZone final : public TimeZone {
 public:
  explicit FixedTimeZone(TimeSpan offset) : offset_(offset) {}
  TimeSpan UtcOffsetAtUtc(int64_t) const override { return offset_; }

 private:
  TimeSpan offset_;
};

}  // namespace

TimeSpan TimeZone::UtcOffsetAtLocal(int64_t localTicks) const {
  // Two rounds settle the offset everywhere but inside a skipped or repeated hour.
  TimeSpan guess = UtcOffsetAtUtc(localTicks);
  return UtcOffsetAtUtc(localTicks - guess.Ticks());
}

std::shared_ptr<const TimeZone> TimeZone::System() {
  static const auto zone = std::make_shared<const SystemTimeZone>();
  return zone;
}

std::shared_ptr<const TimeZone> TimeZone::Fixed(TimeSpan offset) {
  return std::make_shared<const FixedTimeZone>(offset);
}

}  // namespace platform

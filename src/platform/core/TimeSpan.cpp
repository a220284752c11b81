/*
 * Turns fractional counts of a unit into ticks; each factory passes its ticks per unit to
 * FromUnits, which does the rounding and range checks.
 */
#include "platform/core/TimeSpan.h"

#include <cmath>
#include <limits>

namespace platform {
namespace {

TimeSpan FromUnits(double value, int64_t ticksPerUnit) {
  if (std::isnan(value)) return TimeSpan();
  // FromSeconds(1.0 / 60) is about 166,666.67 ticks and becomes 166,667; halves go away from zero.
  double ticks = std::round(value * static_cast<double>(ticksPerUnit));
  // 2^63 is exactly representable; anything at or past it saturates.
  constexpr double kLimit = 9223372036854775808.0;
  // Checked before the cast, since converting a double outside int64_t's range is undefined;
  // infinities saturate here too.
  if (ticks >= kLimit) return TimeSpan(std::numeric_limits<int64_t>::max());
  if (ticks <= -kLimit) return TimeSpan(std::numeric_limits<int64_t>::min());
  return TimeSpan(static_cast<int64_t>(ticks));
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) {
  return FromUnits(days, kTicksPerDay);
}
TimeSpan TimeSpan::FromHours(double hours) {
  return FromUnits(hours, kTicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
  return FromUnits(minutes, kTicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
  return FromUnits(seconds, kTicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
  return FromUnits(milliseconds, kTicksPerMillisecond);
}

}  // namespace platform

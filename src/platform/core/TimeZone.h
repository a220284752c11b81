// TimeZone: how the device's wall clock differs from universal time.
//
// DateTime::ToLocalTime/ToUniversalTime and DateTime::Now go through the zone
// set with DateTime::SetTimeZone. The real device zone asks the C library; tests
// and headless runs use a fixed offset so that results never depend on the
// machine they run on:
//
//   platform::DateTime::SetTimeZone(platform::TimeZone::Fixed(platform::TimeSpan(0, 8, 0, 0)));
//   auto local = platform::DateTime::FromUnixSeconds(0).ToLocalTime();  // 1970/1/1 8:00:00
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/TimeSpan.h"

namespace platform {

class TimeZone {
 public:
  virtual ~TimeZone() = default;

  // Local time minus universal time at the universal instant `utcTicks`.
  virtual TimeSpan UtcOffsetAtUtc(int64_t utcTicks) const = 0;

  // The offset for a local wall-clock reading. Around a daylight-saving change
  // a reading can be ambiguous or skipped; the offset of the nearest instant
  // that fits is taken.
  TimeSpan UtcOffsetAtLocal(int64_t localTicks) const;

  // The device's zone through the C library (localtime_r, timegm).
  static std::shared_ptr<const TimeZone> System();
  static std::shared_ptr<const TimeZone> Fixed(TimeSpan offset);
};

}  // namespace platform

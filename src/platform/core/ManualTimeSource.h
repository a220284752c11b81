// ManualTimeSource: a clock that stands still until it is told to move, for
// tests and headless runs (see TimeSource.h for installing it).
//
//   platform::ManualTimeSource source(platform::DateTime(2024, 1, 1, 0, 0, 0, 0,
//   platform::DateTimeKind::Utc)); source.Advance(platform::TimeSpan::FromSeconds(1.0 / 60));
#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/TimeSource.h"

namespace platform {

class ManualTimeSource final : public TimeSource {
 public:
  // `now` is read as universal time unless its kind is Local, which is
  // converted through the current zone.
  explicit ManualTimeSource(DateTime now = DateTime()) { Set(now); }

  int64_t UtcNowTicks() const override { return utcTicks_; }
  void Set(DateTime now);
  void Advance(TimeSpan delta);

 private:
  int64_t utcTicks_ = 0;
};

}  // namespace platform

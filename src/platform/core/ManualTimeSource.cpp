/*
 * Holds the current instant as one universal tick count, which Set replaces and Advance shifts
 * through DateTime arithmetic.
 */
#include "platform/core/ManualTimeSource.h"

namespace platform {

void ManualTimeSource::Set(DateTime now) {
  utcTicks_ = (now.Kind() == DateTimeKind::Local ? now.ToUniversalTime() : now).Ticks();
}

void ManualTimeSource::Advance(TimeSpan delta) {
  utcTicks_ = DateTime(utcTicks_, DateTimeKind::Utc).Add(delta).Ticks();
}

}  // namespace platform

/*
 * Turns an engine clock's running real time into universal ticks by adding it to a start instant
 * fixed at construction.
 */
#include "platform/core/ClockTimeSource.h"

#include "platform/core/TimeSpan.h"

namespace platform {

ClockTimeSource::ClockTimeSource(DateTime start, const EngineClock& clock)
    : startTicks_((start.Kind() == DateTimeKind::Local ? start.ToUniversalTime() : start).Ticks()), clock_(clock) {}

int64_t ClockTimeSource::UtcNowTicks() const {
  return startTicks_ + TimeSpan::FromSeconds(clock_.RealTime()).Ticks();
}

}  // namespace platform

// ClockTimeSource: a device clock that starts at a given instant and then
// runs with an engine clock's real time: for players' support and tests that
// need the game at a chosen date, windowed or headless (where it follows the
// virtual clock, so an hour of script waits is an hour on the clock).
//
//   auto source = std::make_shared<platform::ClockTimeSource>(start, engine.Clock());
//   platform::DateTime::SetTimeSource(source);   // DateTime::Now() == start, then onwards
#pragma once

#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "platform/core/TimeSource.h"

namespace platform {

class ClockTimeSource final : public TimeSource {
 public:
  // `start` is read as universal time unless its kind is Local. The clock must outlive the source.
  ClockTimeSource(DateTime start, const EngineClock& clock);

  int64_t UtcNowTicks() const override;

 private:
  int64_t startTicks_ = 0;
  const EngineClock& clock_;
};

}  // namespace platform

// TimeSource: where DateTime::Now and DateTime::UtcNow read the current instant.
//
// The game runs on the system clock; tests and headless runs install a
// ManualTimeSource and move it themselves:
//
//   auto source = std::make_shared<platform::ManualTimeSource>(platform::DateTime(2024, 3, 1, 12, 0, 0));
//   platform::DateTime::SetTimeSource(source);
//   source->Advance(platform::TimeSpan::FromSeconds(90));
//   platform::DateTime::SetTimeSource(nullptr);  // back to the system clock
#pragma once

#include <cstdint>
#include <memory>

namespace platform {

class TimeSource {
 public:
  virtual ~TimeSource() = default;
  // The current universal time in 100-ns ticks since 0001-01-01.
  virtual int64_t UtcNowTicks() const = 0;

  static std::shared_ptr<const TimeSource> System();
};

}  // namespace platform

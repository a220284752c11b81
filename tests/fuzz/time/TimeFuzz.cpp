// Reads arbitrary bytes as the time service's answer. A body either is
// refused or reads as a local time on the calendar that prints and parses
// back; nothing crashes, whatever the zone.
#include "foundation/ServerTimeAnswer.h"
#include "platform/core/TimeZone.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool zoned = [] {
    platform::DateTime::SetTimeZone(platform::TimeZone::Fixed(platform::TimeSpan(0, 8, 0, 0)));
    return true;
  }();
  (void)zoned;
  std::string_view body(reinterpret_cast<const char*>(data), size);
  std::optional<platform::DateTime> time = ServerTimeAnswer::Parse(body);
  if (!time) return 0;
  if (time->Kind() != platform::DateTimeKind::Local) std::abort();
  platform::DateTime back;
  if (!platform::DateTime::TryParseGeneral(time->ToGeneralString(), back)) std::abort();
  return 0;
}

// ServerTimeAnswer: reads the time service's body, two characters and then
// the milliseconds since 1970-01-01 in the service's zone (+8), into the
// device's local time. A time before kFirstYear or from kEndYear on is
// refused, as the service is broken then (no season of the game's lies
// there, and a clock in year 1 would show a season of 24855 days). Kept apart from GameTool so that the reader alone can
// be fuzzed (tests/fuzz/time).
//
//   std::optional<platform::DateTime> time = ServerTimeAnswer::Parse("t=1709265600000\n");
//   if (!time) { /* not a time: the device clock answers */ }
#pragma once

#include "platform/core/DateTime.h"

#include <optional>
#include <string_view>

class ServerTimeAnswer {
 public:
  ServerTimeAnswer() = delete;

  static constexpr int kFirstYear = 2000;
  static constexpr int kEndYear = 2200;

  // The local time of the instant the body names; nothing if it does not read.
  static std::optional<platform::DateTime> Parse(std::string_view body);
};

#include "foundation/ServerTimeAnswer.h"

#include "foundation/TrimBlanks.h"

#include <charconv>
#include <cmath>

namespace {

// About 317 years from 1970 either way: past the calendar's years below, and
// refused before the date arithmetic would clamp it (with a warning).
constexpr double kFarMilliseconds = 1e13;

}  // namespace

std::optional<platform::DateTime> ServerTimeAnswer::Parse(std::string_view body) {
  if (body.size() < 2) return std::nullopt;
  std::string_view digits = TrimBlanks(body.substr(2));
  double milliseconds = 0;
  auto [stop, code] = std::from_chars(digits.data(), digits.data() + digits.size(), milliseconds);
  if (digits.empty() || code != std::errc() || stop != digits.data() + digits.size() ||
      !std::isfinite(milliseconds) || std::abs(milliseconds) > kFarMilliseconds)
    return std::nullopt;
  using platform::DateTime;
  DateTime epoch = DateTime(1970, 1, 1, 0, 0, 0, 0, platform::DateTimeKind::Utc).ToLocalTime();
  platform::TimeSpan zone = DateTime::LocalZone().UtcOffsetAtUtc(DateTime::UtcNow().Ticks());
  DateTime time = epoch.AddMilliseconds(milliseconds).AddHours(-8) + zone;
  if (time.Year() < kFirstYear || time.Year() >= kEndYear) return std::nullopt;
  return time;
}

#include "foundation/ServerTimeAnswer.h"

#include <charconv>
#include <cmath>

namespace {

std::string_view Trim(std::string_view text) {
  const char* blanks = " \t\r\n";
  std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// About 317 years from 1970 either way: past the calendar's years below, and
// refused before the date arithmetic would clamp it (with a warning).
constexpr double kFarMilliseconds = 1e13;

}  // namespace

std::optional<platform::DateTime> ServerTimeAnswer::Parse(std::string_view body) {
  if (body.size() < 2) return std::nullopt;
  std::string_view digits = Trim(body.substr(2));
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

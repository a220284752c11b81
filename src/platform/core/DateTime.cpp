/*
 * Does the calendar arithmetic, zone conversions and text forms of a value held as ticks and a
 * kind. Fields enter through TryCreate, which checks them and turns them into ticks, and leave
 * through ToCivil, which turns ticks back into year, month and day. Ticks pass a clamping
 * constructor, so results stay inside the calendar. The current time and the local offset come
 * from one shared state with a source and a zone, so replacing either changes what later calls
 * return. The parsers read with a Scanner and leave the calendar checks to TryCreate.
 */
#include "platform/core/DateTime.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr int64_t kDaysPer400Years = 146'097;
constexpr int64_t kDaysPer100Years = 36'524;
constexpr int64_t kDaysPer4Years = 1'461;
constexpr std::array<int, 13> kDaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> kDaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

struct ClockState {
  std::shared_ptr<const TimeSource> source = TimeSource::System();
  std::shared_ptr<const TimeZone> zone = TimeZone::System();
};

// Built on the first call, so it is ready whenever a date is first used. Neither pointer is set to
// null later: the setters put the system one in its place.
ClockState& State() {
  static ClockState state;
  return state;
}

// Whole days from 0001-01-01 to January 1 of `year`, one leap day for each leap year before it.
// For 2024: 2023 * 365 + 505 - 20 + 5 = 738885.
int64_t DaysBeforeYear(int year) {
  int64_t y = year - 1;
  return y * 365 + y / 4 - y / 100 + y / 400;
}

struct CivilDate {
  int year;
  int month;
  int day;
  int dayOfYear;  // 1-based
};

// Takes whole 400-, 100-, 4- and 1-year blocks off the day number in turn; what is left in n is
// the zero-based day of the year.
CivilDate ToCivil(int64_t ticks) {
  int64_t n = ticks / TimeSpan::kTicksPerDay;
  int64_t y400 = n / kDaysPer400Years;
  n -= y400 * kDaysPer400Years;
  // The last day of a 400-year block would divide to 4 centuries, since 146096 / 36524 = 4. The
  // cap keeps it in the fourth century, and the cap on y1 does the same for December 31 of a leap
  // year, so day 146096 comes out as 0400-12-31.
  int64_t y100 = std::min<int64_t>(n / kDaysPer100Years, 3);
  n -= y100 * kDaysPer100Years;
  int64_t y4 = n / kDaysPer4Years;
  n -= y4 * kDaysPer4Years;
  int64_t y1 = std::min<int64_t>(n / 365, 3);
  n -= y1 * 365;
  int year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  const auto& table = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  // table[month] is the zero-based day on which the next month starts. In a leap year n = 59
  // passes 31 but not 60, giving month 2 and day 59 - 31 + 1 = 29.
  int month = 1;
  while (n >= table[month]) ++month;
  return {year, month, static_cast<int>(n - table[month - 1] + 1), static_cast<int>(n + 1)};
}

// Rounds toward negative infinity where plain division rounds toward zero: -1 tick counted in
// seconds gives -1, not 0.
int64_t FloorDiv(int64_t value, int64_t divisor) {
  int64_t q = value / divisor;
  return (value % divisor != 0 && value < 0) ? q - 1 : q;
}

bool InRange(int64_t ticks) {
  return ticks >= 0 && ticks <= DateTime::kMaxTicks;
}

// Reads the small fixed grammars of the text forms; never reads past the end.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {
    while (!text_.empty() && std::isspace(static_cast<unsigned char>(text_.front()))) text_.remove_prefix(1);
    while (!text_.empty() && std::isspace(static_cast<unsigned char>(text_.back()))) text_.remove_suffix(1);
  }

  // Fails when one more digit follows the longest allowed run, so "123" is not read as a two-digit
  // 12. The position is not put back on failure; callers give up on the whole text.
  bool Number(int minDigits, int maxDigits, int& out) {
    int digits = 0;
    int value = 0;
    while (digits < maxDigits && pos_ < text_.size() && IsDigit(text_[pos_])) {
      value = value * 10 + (text_[pos_++] - '0');
      ++digits;
    }
    out = value;
    return digits >= minDigits && !(pos_ < text_.size() && IsDigit(text_[pos_]));
  }
  // Digits of a fraction of a second, scaled to ticks (at most 7 digits).
  bool Fraction(int64_t& ticks) {
    int digits = 0;
    int64_t value = 0;
    while (pos_ < text_.size() && IsDigit(text_[pos_]) && digits < 7) {
      value = value * 10 + (text_[pos_++] - '0');
      ++digits;
    }
    // Fills up to seven places, so ".5" becomes 5000000 ticks, half a second. An eighth digit
    // makes the read fail instead of being rounded away.
    for (int i = digits; i < 7; ++i) value *= 10;
    ticks = value;
    return digits > 0 && !(pos_ < text_.size() && IsDigit(text_[pos_]));
  }
  bool Skip(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool SkipSpaces() {
    size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    return pos_ > start;
  }
  bool AtEnd() const { return pos_ == text_.size(); }

 private:
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  std::string_view text_;
  size_t pos_ = 0;
};

// "H:mm[:ss]" after the date; absent entirely means midnight.
bool ReadTimeOfDay(Scanner& in, int& hour, int& minute, int& second) {
  hour = minute = second = 0;
  if (in.AtEnd()) return true;
  if (!in.SkipSpaces()) return false;
  if (!in.Number(1, 2, hour) || !in.Skip(':') || !in.Number(1, 2, minute)) return false;
  // Without a second colon the seconds stay 0, so "9:05" is 9:05:00, but a colon with no digits
  // after it fails. Ranges are not checked here; hour 99 passes and is caught by TryCreate.
  if (in.Skip(':') && !in.Number(1, 2, second)) return false;
  return in.AtEnd();
}

// The sign is taken from the whole offset before the parts are split, so -19800 seconds gives
// "-05:30" with no sign on the minutes. Seconds appear only when they are not 0, in a form
// ReadOffset accepts.
std::string FormatOffset(TimeSpan offset) {
  int64_t seconds = offset.Ticks() / TimeSpan::kTicksPerSecond;
  char sign = seconds < 0 ? '-' : '+';
  seconds = std::llabs(seconds);
  std::string text = fmt::format("{}{:02}:{:02}", sign, seconds / 3600, seconds / 60 % 60);
  if (seconds % 60 != 0) text += fmt::format(":{:02}", seconds % 60);
  return text;
}

// "Z", "+hh:mm" or "+hh:mm:ss"; `present` false when the text just ends.
bool ReadOffset(Scanner& in, bool& present, bool& utc, TimeSpan& offset) {
  // `offset` is written only for a numeric offset, so callers must look at `present` and `utc`
  // before using it.
  present = !in.AtEnd();
  utc = false;
  if (!present) return true;
  if (in.Skip('Z')) {
    utc = true;
    return in.AtEnd();
  }
  int sign = in.Skip('+') ? 1 : (in.Skip('-') ? -1 : 0);
  int hours = 0, minutes = 0, seconds = 0;
  if (sign == 0 || !in.Number(2, 2, hours) || !in.Skip(':') || !in.Number(2, 2, minutes)) return false;
  if (in.Skip(':') && !in.Number(2, 2, seconds)) return false;
  if (hours > 14 || minutes > 59 || seconds > 59) return false;
  offset = TimeSpan(0, hours, minutes, seconds);
  if (sign < 0) offset = -offset;
  return in.AtEnd();
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind)
    : ticks_(std::clamp<int64_t>(ticks, 0, kMaxTicks)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind) {
  if (!TryCreate(year, month, day, hour, minute, second, millisecond, kind, *this)) {
    Log::Error("DateTime {}-{}-{} {}:{}:{}.{} is not a valid date; using the zero date", year, month, day,
               hour, minute, second, millisecond);
    *this = DateTime();
  }
}

bool DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second, int millisecond,
                         DateTimeKind kind, DateTime& out) {
  // DaysInMonth is 0 for a bad year or month, so no day passes for them. This check must stay
  // ahead of the table lookup below, which relies on a month from 1 to 12.
  if (day < 1 || day > DaysInMonth(year, month)) return false;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
  if (millisecond < 0 || millisecond > 999) return false;
  const auto& table = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  // For 2024-03-01 this is 738885 + 60 + 1 - 1 = 738945 days.
  int64_t days = DaysBeforeYear(year) + table[month - 1] + day - 1;
  out =
      DateTime(days * TimeSpan::kTicksPerDay + TimeSpan(0, hour, minute, second, millisecond).Ticks(), kind);
  return true;
}

bool DateTime::IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
  const auto& table = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  return table[month] - table[month - 1];
}

DateTime DateTime::Now() {
  return UtcNow().ToLocalTime();
}

DateTime DateTime::UtcNow() {
  return DateTime(State().source->UtcNowTicks(), DateTimeKind::Utc);
}

void DateTime::SetTimeSource(std::shared_ptr<const TimeSource> source) {
  State().source = source ? std::move(source) : TimeSource::System();
}

void DateTime::SetTimeZone(std::shared_ptr<const TimeZone> zone) {
  State().zone = zone ? std::move(zone) : TimeZone::System();
}

// The reference points into the installed zone; do not keep it across a SetTimeZone call.
const TimeZone& DateTime::LocalZone() {
  return *State().zone;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  // Just past either end of the calendar, so the sum is clamped there without overflowing.
  constexpr int64_t kLimit = kMaxTicks / TimeSpan::kTicksPerSecond + 1;
  int64_t clamped = std::clamp<int64_t>(seconds, -kLimit, kLimit);
  return DateTime(kUnixEpochTicks, DateTimeKind::Utc).Add(TimeSpan(clamped * TimeSpan::kTicksPerSecond));
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
  constexpr int64_t kLimit = kMaxTicks / TimeSpan::kTicksPerMillisecond + 1;
  int64_t clamped = std::clamp<int64_t>(milliseconds, -kLimit, kLimit);
  return DateTime(kUnixEpochTicks, DateTimeKind::Utc).Add(TimeSpan(clamped * TimeSpan::kTicksPerMillisecond));
}

// Can be negative for dates before 1970, which is why both unix counts divide with FloorDiv.
int64_t DateTime::UnixTicks() const {
  return (kind_ == DateTimeKind::Local ? ToUniversalTime().ticks_ : ticks_) - kUnixEpochTicks;
}

int64_t DateTime::ToUnixSeconds() const {
  return FloorDiv(UnixTicks(), TimeSpan::kTicksPerSecond);
}

int64_t DateTime::ToUnixMilliseconds() const {
  return FloorDiv(UnixTicks(), TimeSpan::kTicksPerMillisecond);
}

int DateTime::Year() const {
  return ToCivil(ticks_).year;
}
int DateTime::Month() const {
  return ToCivil(ticks_).month;
}
int DateTime::Day() const {
  return ToCivil(ticks_).day;
}
int DateTime::DayOfYear() const {
  return ToCivil(ticks_).dayOfYear;
}

platform::DayOfWeek DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<platform::DayOfWeek>((ticks_ / TimeSpan::kTicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
  return DateTime(ticks_ - ticks_ % TimeSpan::kTicksPerDay, kind_);
}

DateTime DateTime::Add(TimeSpan span) const {
  int64_t ticks = 0;
  // An overflowing sum is replaced by a tick just outside the calendar, so the range check still
  // logs it and the constructor clamps to the matching end.
  if (__builtin_add_overflow(ticks_, span.Ticks(), &ticks)) ticks = span.Ticks() < 0 ? -1 : kMaxTicks + 1;
  if (!InRange(ticks)) {
    Log::Warning("DateTime {} + {} ticks leaves the calendar; stopping at its end", ToRoundTripString(),
                 span.Ticks());
  }
  return DateTime(ticks, kind_);
}

DateTime DateTime::AddMonths(int months) const {
  CivilDate date = ToCivil(ticks_);
  // Counts months from year 0, so 12 is January of year 1 and the sum is done in 64 bits to hold
  // any `months`. January 2024 plus 1 is 24289, which splits back into year 2024 and month 2.
  int64_t index = static_cast<int64_t>(date.year) * 12 + (date.month - 1) + months;
  if (index < 12 || index > 9999LL * 12 + 11) {
    Log::Warning("DateTime {} + {} months leaves the calendar; stopping at its end", ToRoundTripString(),
                 months);
    return DateTime(index < 12 ? 0 : kMaxTicks, kind_);
  }
  int year = static_cast<int>(index / 12);
  int month = static_cast<int>(index % 12) + 1;
  DateTime result;
  // Cannot fail: the index was checked above and the day is cut to the month's length, so January
  // 31 becomes February 29 in 2024.
  TryCreate(year, month, std::min(date.day, DaysInMonth(year, month)), 0, 0, 0, 0, kind_, result);
  // The time of day is added as ticks because TryCreate takes nothing finer than milliseconds.
  return result.Add(TimeOfDay());
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(ticks_, DateTimeKind::Local).Add(LocalZone().UtcOffsetAtUtc(ticks_));
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // The zone is asked by the local reading here and by universal ticks in ToLocalTime, because the
  // value's ticks mean a different clock in each direction.
  return DateTime(ticks_, DateTimeKind::Utc).Add(-LocalZone().UtcOffsetAtLocal(ticks_));
}

std::string DateTime::ToGeneralString() const {
  CivilDate d = ToCivil(ticks_);
  return fmt::format("{:04}/{}/{} {}:{:02}:{:02}", d.year, d.month, d.day, Hour(), Minute(), Second());
}

std::string DateTime::ToInvariantString() const {
  CivilDate d = ToCivil(ticks_);
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", d.month, d.day, d.year, Hour(), Minute(),
                     Second());
}

// The last seven digits are the ticks within the second, zero-padded so that Fraction reads back
// the same count. For a Local value the offset is looked up in the zone installed now, not one
// stored with the date.
std::string DateTime::ToRoundTripString() const {
  CivilDate d = ToCivil(ticks_);
  std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", d.year, d.month, d.day, Hour(),
                                 Minute(), Second(), ticks_ % TimeSpan::kTicksPerSecond);
  if (kind_ == DateTimeKind::Utc) return text + "Z";
  if (kind_ == DateTimeKind::Local) return text + FormatOffset(LocalZone().UtcOffsetAtLocal(ticks_));
  return text;
}

bool DateTime::TryParseGeneral(std::string_view text, DateTime& out) {
  Scanner in(text);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!in.Number(4, 4, year) || !in.Skip('/') || !in.Number(1, 2, month) || !in.Skip('/') ||
      !in.Number(1, 2, day) || !ReadTimeOfDay(in, hour, minute, second)) {
    return false;
  }
  return TryCreate(year, month, day, hour, minute, second, 0, DateTimeKind::Unspecified, out);
}

bool DateTime::TryParseInvariant(std::string_view text, DateTime& out) {
  Scanner in(text);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!in.Number(1, 2, month) || !in.Skip('/') || !in.Number(1, 2, day) || !in.Skip('/') ||
      !in.Number(4, 4, year) || !ReadTimeOfDay(in, hour, minute, second)) {
    return false;
  }
  return TryCreate(year, month, day, hour, minute, second, 0, DateTimeKind::Unspecified, out);
}

bool DateTime::TryParseRoundTrip(std::string_view text, DateTime& out) {
  Scanner in(text);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int64_t fraction = 0;
  if (!in.Number(4, 4, year) || !in.Skip('-') || !in.Number(2, 2, month) || !in.Skip('-') ||
      !in.Number(2, 2, day) || !in.Skip('T') || !in.Number(2, 2, hour) || !in.Skip(':') ||
      !in.Number(2, 2, minute) || !in.Skip(':') || !in.Number(2, 2, second)) {
    return false;
  }
  if (in.Skip('.') && !in.Fraction(fraction)) return false;
  bool present = false, utc = false;
  TimeSpan offset;
  if (!ReadOffset(in, present, utc, offset)) return false;
  DateTime value;
  // Built in a local variable so that `out` stays untouched if a later check fails.
  if (!TryCreate(year, month, day, hour, minute, second, 0, DateTimeKind::Unspecified, value)) return false;
  // The fraction is at most 9999999 ticks, less than a second, so it cannot push the value past
  // the calendar's end.
  value = DateTime(value.ticks_ + fraction, DateTimeKind::Unspecified);
  if (!present || utc) {
    out = value.SpecifyKind(utc ? DateTimeKind::Utc : DateTimeKind::Unspecified);
    return true;
  }
  // Written in this zone: keep the local reading exactly; otherwise move the instant here.
  if (LocalZone().UtcOffsetAtLocal(value.ticks_) == offset) {
    out = value.SpecifyKind(DateTimeKind::Local);
    return true;
  }
  // With the zone at +01:00, a text reading 12:00 with "+02:00" is 10:00 universal and comes out
  // as 11:00 Local.
  int64_t utcTicks = value.ticks_ - offset.Ticks();
  // Without this check the constructor would clamp an instant outside the calendar and the parse
  // would succeed with a different time.
  if (!InRange(utcTicks)) return false;
  out = DateTime(utcTicks, DateTimeKind::Utc).ToLocalTime();
  return true;
}

// At most one form can match, so the order does not change the result: invariant needs a slash
// after one or two digits, general a slash after four, round trip a dash after four.
bool DateTime::TryParse(std::string_view text, DateTime& out) {
  return TryParseInvariant(text, out) || TryParseGeneral(text, out) || TryParseRoundTrip(text, out);
}

}  // namespace platform

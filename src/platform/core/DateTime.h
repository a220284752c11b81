// DateTime: a calendar date and time of day in 100-nanosecond ticks since
// 0001-01-01 00:00:00, with a kind that says which clock it reads.
//
// The game's clock, the offline time and the dates inside tables and stored
// documents are DateTime values. Now() and UtcNow() read the installed
// TimeSource, and local/universal conversions go through the installed
// TimeZone, so tests can fix both.
//
//   using platform::DateTime;
//   DateTime start(2024, 2, 28, 23, 30, 0);
//   DateTime later = start.AddDays(1).AddSeconds(1800);  // 2024/3/1 0:00:00 (leap year)
//   double hours = (later - start).TotalHours();         // 24.5
//   std::string text = later.ToGeneralString();          // "2024/3/1 0:00:00"
//   DateTime back;
//   bool ok = DateTime::TryParse(text, back);            // true, back == later
//
// Text forms:
//   general    "yyyy/M/d H:mm:ss"      e.g. "2024/3/1 9:05:07"   (the device's short date and
//                                      long time; the "OfflineTime" preference uses it;
//                                      the seconds may be left out when parsing, the time too)
//   invariant  "MM/dd/yyyy HH:mm:ss"   e.g. "03/01/2024 09:05:07"
//   round trip "yyyy-MM-ddTHH:mm:ss.fffffffK", K = "Z" for Utc, "+hh:mm" for Local and
//              nothing for Unspecified; exact to the tick, used inside JSON documents.
// The two plain forms drop milliseconds and the kind; parsing gives Unspecified.
// Parsers return false on anything else, including impossible dates.
//
// Values are kept inside 0001-01-01 .. 9999-12-31 23:59:59.9999999: arithmetic
// past either end stops at the end and logs a warning. Comparisons and
// differences look at the ticks only, never at the kind.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/TimeSource.h"
#include "platform/core/TimeSpan.h"
#include "platform/core/TimeZone.h"

namespace platform {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
 public:
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  // The zero date: 0001-01-01 00:00:00, Unspecified.
  constexpr DateTime() = default;
  // Ticks outside the range are clamped to it.
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // An impossible date (month 13, February 30, hour 24 ...) is logged as an
  // error and gives the zero date; use TryCreate to check first.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static bool TryCreate(int year, int month, int day, int hour, int minute, int second, int millisecond,
                        DateTimeKind kind, DateTime& out);
  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(kMaxTicks); }

  static bool IsLeapYear(int year);
  // 0 for a month or year outside the calendar.
  static int DaysInMonth(int year, int month);

  // The current instant from the installed source: Now() is Local, UtcNow() is Utc.
  static DateTime Now();
  static DateTime UtcNow();
  static DateTime Today() { return Now().Date(); }

  // Installs the source and zone used by Now(), UtcNow() and the conversions;
  // nullptr puts back the system one. Main thread only.
  static void SetTimeSource(std::shared_ptr<const TimeSource> source);
  static void SetTimeZone(std::shared_ptr<const TimeZone> zone);
  static const TimeZone& LocalZone();

  // Unix time: seconds or milliseconds since 1970-01-01 00:00:00 universal time.
  // From* give Utc values. To* convert a Local value through the zone first and
  // count Utc and Unspecified values as they stand; whole units toward negative
  // infinity.
  static DateTime FromUnixSeconds(int64_t seconds);
  static DateTime FromUnixMilliseconds(int64_t milliseconds);
  int64_t ToUnixSeconds() const;
  int64_t ToUnixMilliseconds() const;

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;
  int Hour() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMillisecond % 1000); }
  platform::DayOfWeek DayOfWeek() const;
  // Midnight of the same day, same kind.
  DateTime Date() const;
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::kTicksPerDay); }

  DateTime Add(TimeSpan span) const;
  DateTime AddTicks(int64_t ticks) const { return Add(TimeSpan(ticks)); }
  // Fractions are kept to the tick.
  DateTime AddMilliseconds(double milliseconds) const {
    return Add(TimeSpan::FromMilliseconds(milliseconds));
  }
  DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
  DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
  DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
  DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
  // Calendar months: Jan 31 + 1 month is the last day of February.
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const { return AddMonths(years * 12); }

  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const { return Add(-span); }
  TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
  bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

  // Utc and Unspecified values are taken as universal time (and Local as is).
  DateTime ToLocalTime() const;
  // Local and Unspecified values are taken as local time (and Utc as is).
  DateTime ToUniversalTime() const;
  DateTime SpecifyKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

  std::string ToGeneralString() const;
  std::string ToInvariantString() const;
  std::string ToRoundTripString() const;

  static bool TryParseGeneral(std::string_view text, DateTime& out);
  static bool TryParseInvariant(std::string_view text, DateTime& out);
  static bool TryParseRoundTrip(std::string_view text, DateTime& out);
  // Any of the three forms. `out` is left alone on failure.
  static bool TryParse(std::string_view text, DateTime& out);

 private:
  // Ticks since 1970-01-01 as the unix counts read them.
  int64_t UnixTicks() const;

  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace platform

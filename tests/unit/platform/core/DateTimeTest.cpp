/*
 * Checks dates and time spans: calendar parts, arithmetic, Unix time, zones, the current time and
 * the text forms. The zone and the time source are global settings, so the fixture installs its
 * zone before each test and resets both afterwards, which lets a test replace either one. Equality
 * looks at ticks alone, so the kind is checked separately where it matters. Bad input does not
 * throw: a constructor logs and gives the default value, arithmetic stops at the ends of the
 * calendar, and a parser returns false.
 */
#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <random>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/ManualTimeSource.h"

namespace platform {
namespace {

// Every test runs on a device eight hours ahead of universal time.
class DateTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { DateTime::SetTimeZone(TimeZone::Fixed(TimeSpan(0, 8, 0, 0))); }
  void TearDown() override {
    // Null brings back the device's own zone, and on the next line the real clock.
    DateTime::SetTimeZone(nullptr);
    DateTime::SetTimeSource(nullptr);
  }
};

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return DateTime(y, mo, d, h, mi, s, ms, DateTimeKind::Utc);
}

TEST_F(DateTimeTest, CalendarPartsAcrossTheRange) {
  struct Case {
    int year, month, day;
    DayOfWeek weekday;
    int dayOfYear;
  };
  // The years are chosen for the leap rule. 1900 is a century not divisible by 400, so March 1 is
  // day 31 + 28 + 1 = 60; 2000 is divisible by 400, so day 60 is still February 29.
  const Case cases[] = {
      {1, 1, 1, DayOfWeek::Monday, 1},         {1900, 3, 1, DayOfWeek::Thursday, 60},
      {1970, 1, 1, DayOfWeek::Thursday, 1},    {2000, 2, 29, DayOfWeek::Tuesday, 60},
      {2024, 12, 31, DayOfWeek::Tuesday, 366}, {2023, 12, 31, DayOfWeek::Sunday, 365},
      {9999, 12, 31, DayOfWeek::Friday, 365},
  };
  for (const Case& c : cases) {
    // The same time of day everywhere, to show that it does not disturb the calendar parts and
    // that Date() cuts it off.
    DateTime value(c.year, c.month, c.day, 13, 45, 30, 250);
    EXPECT_EQ(value.Year(), c.year);
    EXPECT_EQ(value.Month(), c.month);
    EXPECT_EQ(value.Day(), c.day);
    EXPECT_EQ(value.DayOfWeek(), c.weekday) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(value.DayOfYear(), c.dayOfYear) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(value.Hour(), 13);
    EXPECT_EQ(value.Minute(), 45);
    EXPECT_EQ(value.Second(), 30);
    EXPECT_EQ(value.Millisecond(), 250);
    EXPECT_EQ(value.Date(), DateTime(c.year, c.month, c.day));
  }
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::kUnixEpochTicks);
  // A tick is 100 nanoseconds, so a millisecond has 10000 of them. Adding 9999 to the last
  // millisecond reaches the last tick the calendar has.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999), DateTime::MaxValue());
}

TEST_F(DateTimeTest, RejectsImpossibleDates) {
  struct Case {
    int year, month, day, hour, minute, second, ms;
    bool valid;
  };
  // The refused rows step just outside one limit each, such as month 13, hour 24 or millisecond
  // 1000; the accepted ones are true leap days and the last millisecond of year 9999.
  const Case cases[] = {
      {2024, 2, 29, 0, 0, 0, 0, true},       {2000, 2, 29, 0, 0, 0, 0, true},
      {1900, 2, 29, 0, 0, 0, 0, false},      {2023, 2, 29, 0, 0, 0, 0, false},
      {2023, 4, 31, 0, 0, 0, 0, false},      {2023, 13, 1, 0, 0, 0, 0, false},
      {2023, 0, 1, 0, 0, 0, 0, false},       {2023, 1, 0, 0, 0, 0, 0, false},
      {0, 1, 1, 0, 0, 0, 0, false},          {10000, 1, 1, 0, 0, 0, 0, false},
      {2023, 1, 1, 24, 0, 0, 0, false},      {2023, 1, 1, 0, 60, 0, 0, false},
      {2023, 1, 1, 0, 0, -1, 0, false},      {2023, 1, 1, 0, 0, 0, 1000, false},
      {9999, 12, 31, 23, 59, 59, 999, true},
  };
  for (const Case& c : cases) {
    DateTime out(5, DateTimeKind::Utc);
    EXPECT_EQ(DateTime::TryCreate(c.year, c.month, c.day, c.hour, c.minute, c.second, c.ms,
                                  DateTimeKind::Unspecified, out),
              c.valid)
        << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":" << c.second;
  }
  LogCapture capture;
  // A constructor cannot return false, so an impossible date becomes the default value and one
  // error is logged.
  EXPECT_EQ(DateTime(2023, 2, 30), DateTime());
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST_F(DateTimeTest, ArithmeticAcrossMonthYearAndLeapBoundaries) {
  struct Case {
    const char* name;
    DateTime result;
    DateTime expected;
  };
  const DateTime newYearsEve(2023, 12, 31, 23, 59, 59);
  // Moving by months keeps the day where it can and otherwise takes the last day of the target
  // month: January 31 plus one month is February 29 in 2024. Going back 14 months from February
  // 2024 crosses two year boundaries and ends in December 2022. The smallest step, 0.0000001
  // seconds, is exactly one tick and must not be rounded away.
  const Case cases[] = {
      {"second into new year", newYearsEve.AddSeconds(1), DateTime(2024, 1, 1)},
      {"leap day", DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29)},
      {"no leap day", DateTime(2023, 2, 28).AddDays(1), DateTime(2023, 3, 1)},
      {"century without leap day", DateTime(1900, 2, 28).AddDays(1), DateTime(1900, 3, 1)},
      {"back over leap day", DateTime(2024, 3, 1).AddMilliseconds(-1),
       DateTime(2024, 2, 29, 23, 59, 59, 999)},
      {"back over a year", DateTime(2024, 12, 31).AddDays(-366), DateTime(2023, 12, 31)},
      {"fractional hours", DateTime(2024, 1, 1).AddHours(-0.5), DateTime(2023, 12, 31, 23, 30, 0)},
      {"fractional seconds to the tick", DateTime(2024, 1, 1).AddSeconds(0.0000001),
       DateTime(2024, 1, 1).AddTicks(1)},
      {"month end clamps", DateTime(2024, 1, 31, 10, 0, 0).AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0)},
      {"leap day plus a year", DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28)},
      {"months backward over a year", DateTime(2024, 2, 15).AddMonths(-14), DateTime(2022, 12, 15)},
      {"plus span", DateTime(2024, 1, 1) + TimeSpan(1, 2, 3, 4, 5), DateTime(2024, 1, 2, 2, 3, 4, 5)},
      {"minus span", DateTime(2024, 1, 1) - TimeSpan(0, 0, 0, 1), newYearsEve},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;
  // The table cannot show a lost kind, since equality ignores it.
  EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Local).AddDays(3).Kind(), DateTimeKind::Local);
}

TEST_F(DateTimeTest, SpansCarryTheirSignIntoEveryPart) {
  const DateTime early(2024, 2, 28, 22, 58, 58, 500);
  const DateTime late(2024, 3, 1, 0, 0, 0);  // 1 day 1 h 1 min 1.5 s later, over a leap day
  TimeSpan forward = late - early;
  TimeSpan backward = early - late;
  // 86400 + 3600 + 60 + 1.5 seconds.
  EXPECT_DOUBLE_EQ(forward.TotalSeconds(), 90061.5);
  EXPECT_DOUBLE_EQ(backward.TotalSeconds(), -90061.5);
  EXPECT_DOUBLE_EQ(backward.TotalMilliseconds(), -90061500.0);
  EXPECT_NEAR(backward.TotalDays(), -90061.5 / 86400, 1e-12);
  EXPECT_EQ(forward.Days(), 1);
  EXPECT_EQ(forward.Hours(), 1);
  EXPECT_EQ(forward.Minutes(), 1);
  EXPECT_EQ(forward.Seconds(), 1);
  EXPECT_EQ(forward.Milliseconds(), 500);
  // A negative span is the mirror image of the positive one: -1 day, -1 hour and so on, not -2
  // days plus a positive rest. Code that reads the parts can therefore meet negative numbers in
  // each of them.
  EXPECT_EQ(backward.Days(), -1);
  EXPECT_EQ(backward.Hours(), -1);
  EXPECT_EQ(backward.Minutes(), -1);
  EXPECT_EQ(backward.Seconds(), -1);
  EXPECT_EQ(backward.Milliseconds(), -500);
  EXPECT_EQ(backward.Duration(), forward);
  // Whole seconds of time away truncate toward zero.
  EXPECT_EQ(static_cast<long long>(backward.TotalSeconds()), -90061);
  EXPECT_LT(early, late);
  EXPECT_EQ(DateTime(5, DateTimeKind::Utc), DateTime(5, DateTimeKind::Local));  // kind is not compared
}

TEST_F(DateTimeTest, ArithmeticStopsAtTheEndsOfTheCalendar) {
  LogCapture capture;
  EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
  // Adding this span to the ticks directly would overflow 64 bits, so the limit has to be checked
  // without doing the sum first. The next line is the same at the other end.
  EXPECT_EQ(DateTime(2024, 1, 1).Add(TimeSpan(INT64_MAX)), DateTime::MaxValue());
  EXPECT_EQ(DateTime(2024, 1, 1).Add(TimeSpan(INT64_MIN)), DateTime::MinValue());
  // Seven months after June 9999 would be January 10000.
  EXPECT_EQ(DateTime(9999, 6, 1).AddMonths(7), DateTime::MaxValue());
  // Not a number moves nothing: the date comes back unchanged.
  EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(std::numeric_limits<double>::quiet_NaN()), DateTime(2024, 1, 1));
  // The product is far too large for a 64-bit integer, and converting such a double is undefined
  // in C++, so the range must be tested while it is still a double.
  EXPECT_EQ(DateTime(2024, 1, 1).AddDays(1e300), DateTime::MaxValue());
  // Seven calls, six warnings in all.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 6);
}

TEST_F(DateTimeTest, UnixTimeBothWays) {
  struct Case {
    int64_t milliseconds;
    DateTime utc;
    int64_t seconds;  // floor
  };
  // The row for -1 shows the rounding: it is the last millisecond of 1969, and its seconds go down
  // to -1, where plain integer division would give 0.
  const Case cases[] = {
      {0, Utc(1970, 1, 1), 0},
      {1'700'000'000'123, Utc(2023, 11, 14, 22, 13, 20, 123), 1'700'000'000},
      {-1, Utc(1969, 12, 31, 23, 59, 59, 999), -1},
      {951'782'400'000, Utc(2000, 2, 29), 951'782'400},
  };
  for (const Case& c : cases) {
    DateTime value = DateTime::FromUnixMilliseconds(c.milliseconds);
    EXPECT_EQ(value, c.utc) << c.milliseconds;
    EXPECT_EQ(value.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(value.ToUnixMilliseconds(), c.milliseconds);
    EXPECT_EQ(value.ToUnixSeconds(), c.seconds);
    // Seconds carry no fraction, so the expected date loses its milliseconds first: 23:59:59.999
    // becomes 23:59:59, which is second -1.
    EXPECT_EQ(DateTime::FromUnixSeconds(c.seconds), c.utc.AddMilliseconds(-c.utc.Millisecond()));
  }
  // A local reading is converted through the zone first.
  EXPECT_EQ(DateTime(1970, 1, 1, 8, 0, 0, 0, DateTimeKind::Local).ToUnixSeconds(), 0);
  // Turning these extremes into ticks would overflow, so they stop at the ends of the calendar.
  EXPECT_EQ(DateTime::FromUnixMilliseconds(INT64_MAX), DateTime::MaxValue());
  EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MIN), DateTime::MinValue());
}

TEST_F(DateTimeTest, ConvertsThroughTheZone) {
  const DateTime utc = Utc(2023, 12, 31, 20, 30, 0);
  // 20:30 plus eight hours is 04:30 on the next day, which here is also the next month and year.
  DateTime local = utc.ToLocalTime();
  EXPECT_EQ(local, DateTime(2024, 1, 1, 4, 30, 0));
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  // A local value is left as it is; converting it again must not add another eight hours.
  EXPECT_EQ(local.ToLocalTime(), local);
  EXPECT_EQ(local.ToUniversalTime(), utc);
  EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(utc.ToUniversalTime(), utc);
  // Unspecified reads as universal for ToLocalTime and as local for ToUniversalTime.
  const DateTime plain(2024, 1, 1, 4, 30, 0);
  EXPECT_EQ(plain.ToLocalTime(), DateTime(2024, 1, 1, 12, 30, 0));
  EXPECT_EQ(plain.ToUniversalTime(), DateTime(2023, 12, 31, 20, 30, 0));

  // A zone behind universal time, and not by whole hours: 02:00 less 5:30 is 20:30 the day before,
  // which is February 29 in 2024.
  DateTime::SetTimeZone(TimeZone::Fixed(-TimeSpan(0, 5, 30, 0)));
  EXPECT_EQ(Utc(2024, 3, 1, 2, 0, 0).ToLocalTime(), DateTime(2024, 2, 29, 20, 30, 0));
}

TEST_F(DateTimeTest, DeviceZoneFollowsTheCLibrary) {
  // POSIX zone rules need no zone database on the machine.
  const char* saved = std::getenv("TZ");
  // Copied before the change, because setenv may invalidate the text getenv pointed to.
  std::string previous = saved != nullptr ? saved : "";
  // Five hours behind universal time, four in summer, which runs from the second Sunday of March
  // to the first Sunday of November.
  setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
  tzset();
  // Takes away the fixture's fixed zone, so that the conversions ask the C library.
  DateTime::SetTimeZone(nullptr);
  // Noon becomes 7:00 in winter and 8:00 in summer. These checks use EXPECT, not ASSERT, so that a
  // failure still reaches the lines below that restore the variable.
  EXPECT_EQ(Utc(2024, 1, 15, 12, 0, 0).ToLocalTime(), DateTime(2024, 1, 15, 7, 0, 0));
  EXPECT_EQ(Utc(2024, 7, 15, 12, 0, 0).ToLocalTime(), DateTime(2024, 7, 15, 8, 0, 0));
  EXPECT_EQ(DateTime(2024, 7, 15, 8, 0, 0, 0, DateTimeKind::Local).ToUniversalTime(),
            Utc(2024, 7, 15, 12, 0, 0));
  // Far outside the years the C library is asked about, the nearest edge's rule holds.
  EXPECT_EQ(Utc(1, 1, 2).ToLocalTime(), DateTime(1, 1, 1, 19, 0, 0));
  // A variable that was not set must be removed again, since an empty TZ does not mean the same as
  // none.
  if (saved != nullptr) {
    setenv("TZ", previous.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  // The C library keeps the zone it has read, so it must be told to read the variable again.
  tzset();
}

TEST_F(DateTimeTest, NowComesFromTheInstalledSource) {
  auto source = std::make_shared<ManualTimeSource>(Utc(2024, 3, 1, 12, 0, 0));
  DateTime::SetTimeSource(source);
  EXPECT_EQ(DateTime::UtcNow(), Utc(2024, 3, 1, 12, 0, 0));
  EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
  // The source gives universal time; the local reading adds the fixture's eight hours, 12:00 to
  // 20:00.
  EXPECT_EQ(DateTime::Now(), DateTime(2024, 3, 1, 20, 0, 0));
  EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
  source->Advance(TimeSpan::FromHours(4.5));
  // Universal time is now 16:30 on March 1, but local time is 00:30 on March 2, and Today follows
  // the local date.
  EXPECT_EQ(DateTime::Today(), DateTime(2024, 3, 2));
  EXPECT_DOUBLE_EQ((DateTime::Now() - DateTime::UtcNow()).TotalHours(), 8.0);
  // A source set to a local time converts it: 8:00 here is midnight universal time.
  source->Set(DateTime(2024, 1, 1, 8, 0, 0, 0, DateTimeKind::Local));
  EXPECT_EQ(DateTime::UtcNow(), Utc(2024, 1, 1));

  DateTime::SetTimeSource(nullptr);
  EXPECT_GT(DateTime::UtcNow(), Utc(2024, 1, 1));
}

TEST_F(DateTimeTest, TextFormsFormatAndParseBack) {
  struct Case {
    DateTime value;
    const char* general;
    const char* invariant;
  };
  // The general form puts the year first, padded to four digits, and leaves month, day and hour
  // unpadded. The invariant form puts the month first and pads each part.
  const Case cases[] = {
      {DateTime(2024, 3, 1, 9, 5, 7), "2024/3/1 9:05:07", "03/01/2024 09:05:07"},
      {DateTime(2023, 12, 31, 23, 59, 59), "2023/12/31 23:59:59", "12/31/2023 23:59:59"},
      {DateTime(1, 1, 1), "0001/1/1 0:00:00", "01/01/0001 00:00:00"},
      {DateTime(9999, 12, 31, 23, 59, 59), "9999/12/31 23:59:59", "12/31/9999 23:59:59"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.ToGeneralString(), c.general);
    EXPECT_EQ(c.value.ToInvariantString(), c.invariant);
    DateTime general, invariant, any1, any2;
    ASSERT_TRUE(DateTime::TryParseGeneral(c.general, general)) << c.general;
    ASSERT_TRUE(DateTime::TryParseInvariant(c.invariant, invariant)) << c.invariant;
    // TryParse is not told which form it gets and has to tell them apart by itself.
    ASSERT_TRUE(DateTime::TryParse(c.general, any1)) << c.general;
    ASSERT_TRUE(DateTime::TryParse(c.invariant, any2)) << c.invariant;
    EXPECT_EQ(general, c.value);
    EXPECT_EQ(invariant, c.value);
    EXPECT_EQ(any1, c.value);
    EXPECT_EQ(any2, c.value);
    // The text does not say which zone it means, so the kind stays unspecified.
    EXPECT_EQ(general.Kind(), DateTimeKind::Unspecified);
  }
  // The plain forms drop milliseconds.
  DateTime back;
  ASSERT_TRUE(DateTime::TryParse(DateTime(2024, 1, 1, 0, 0, 0, 999).ToGeneralString(), back));
  EXPECT_EQ(back, DateTime(2024, 1, 1));

  // Hand-written variants that still read.
  const std::pair<const char*, DateTime> lenient[] = {
      {"  2024/01/05 09:05:00 ", DateTime(2024, 1, 5, 9, 5, 0)},
      {"2024/1/5 9:05", DateTime(2024, 1, 5, 9, 5, 0)},
      {"2024/1/5", DateTime(2024, 1, 5)},
      {"1/5/2024 9:05:00", DateTime(2024, 1, 5, 9, 5, 0)},
  };
  // Outer spaces, leading zeros, missing seconds and a missing time are accepted. In the last row
  // the month still comes first: 1/5/2024 is January 5.
  for (const auto& [text, expected] : lenient) {
    DateTime out;
    EXPECT_TRUE(DateTime::TryParse(text, out)) << text;
    EXPECT_EQ(out, expected) << text;
  }
}

TEST_F(DateTimeTest, RoundTripFormKeepsTicksAndKind) {
  // The values need precision that the plain forms would lose: 1234567 ticks fill all seven
  // decimals, and a single tick touches only the last.
  const DateTime values[] = {
      Utc(2024, 2, 29, 23, 59, 59).AddTicks(1234567),
      DateTime(2024, 1, 1, 8, 0, 0, 0, DateTimeKind::Local).AddTicks(1),
      DateTime(1, 1, 1),
      DateTime::MaxValue(),
  };
  for (const DateTime& value : values) {
    std::string text = value.ToRoundTripString();
    DateTime back;
    ASSERT_TRUE(DateTime::TryParseRoundTrip(text, back)) << text;
    EXPECT_EQ(back.Ticks(), value.Ticks()) << text;
    // The ending carries the kind: Z for universal, an offset for local, nothing for unspecified.
    EXPECT_EQ(back.Kind(), value.Kind()) << text;
  }
  // 4 milliseconds are 40000 ticks, written with seven decimals as .0040000.
  EXPECT_EQ(Utc(2024, 2, 29, 1, 2, 3, 4).ToRoundTripString(), "2024-02-29T01:02:03.0040000Z");
  EXPECT_EQ(DateTime(2024, 1, 1, 8, 0, 0, 0, DateTimeKind::Local).ToRoundTripString(),
            "2024-01-01T08:00:00.0000000+08:00");
  // A reading from another zone moves to this one.
  DateTime moved;
  ASSERT_TRUE(DateTime::TryParse("2024-01-01T00:00:00-02:00", moved));
  // Midnight at two hours behind is 02:00 universal time, and 10:00 in the fixture's zone.
  EXPECT_EQ(moved, DateTime(2024, 1, 1, 10, 0, 0));
  EXPECT_EQ(moved.Kind(), DateTimeKind::Local);
}

TEST_F(DateTimeTest, GarbageNeverParses) {
  // Some rows look valid at first. The two at the ends of the calendar have correct fields, but
  // their offsets move the instant before year 1 or past 9999. Eight decimals are one more than
  // ticks can hold. The row with an embedded zero byte has its length given, so the byte stays in;
  // a parser that stopped there would accept the date before it.
  const std::string cases[] = {
      "",
      "   ",
      "abc",
      "2024/13/1 0:00:00",
      "2024/2/30 0:00:00",
      "2023/2/29",
      "2024/1/1 24:00:00",
      "2024/1/1 23:60:00",
      "2024/1/1 23:59:60",
      "2024/1/1 1:00:00x",
      "2024/1/1T1:00:00",
      "2024//1",
      "2024/1/",
      "99999/1/1",
      "0/1/1",
      "24/1/1 0:00:00",
      "13/01/2024 00:00:00",
      "01/01/24 00:00:00",
      "-1/1/1",
      "2024/1/1 :00:00",
      "2024/1/1 1:",
      "2024-01-01",
      "2024-01-01T00:00:00+25:00",
      "2024-01-01T00:00:00+0800",
      "2024-01-01T00:00:00.",
      "2024-01-01T00:00:00.12345678",
      "2024-01-01T00:00:00ZZ",
      "0001-01-01T00:00:00+01:00",
      "9999-12-31T23:59:59-01:00",
      std::string("2024/1/1\0 1:00:00", 17),
      "00000000000000000001/1/1",
      "\xff\xfe\xfd",
  };
  for (const std::string& text : cases) {
    // A recognisable value, to prove that a failed parse leaves the caller's variable untouched,
    // kind included.
    DateTime out(42, DateTimeKind::Utc);
    EXPECT_FALSE(DateTime::TryParse(text, out)) << text;
    EXPECT_EQ(out.Ticks(), 42) << text;
    EXPECT_EQ(out.Kind(), DateTimeKind::Utc) << text;
  }
}

TEST_F(DateTimeTest, RandomTextFromTheFormsAlphabetIsSafe) {
  // Damaged stored text: every result must be a valid value or a clean false.
  std::mt19937 generator(7);
  const std::string alphabet = "0123456789/:-.TZ+ ";
  for (int i = 0; i < 5000; ++i) {
    // Lengths run from 0 to 31, so the empty text comes up as well.
    std::string text(generator() % 32, ' ');
    for (char& c : text) c = alphabet[generator() % alphabet.size()];
    DateTime out;
    // Either outcome is fine for such text; what matters is that an accepted one lies within the
    // calendar and that no input crashes the parser.
    if (DateTime::TryParse(text, out)) {
      EXPECT_GE(out.Ticks(), 0);
      EXPECT_LE(out.Ticks(), DateTime::kMaxTicks);
    }
  }
}

}  // namespace
}  // namespace platform

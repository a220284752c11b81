// A device clock moved about, end to end: the game started on dates and hours
// that go back and forth (--now sets the device clock). Time for rewards only
// moves forward: the sign-in counts later calendar days, the time away counts
// from the latest time seen, and the season never goes back.
#include "GameProgramTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace e2e {
namespace {

nlohmann::json Pref(const ProgramRun& run, const std::string& key) {
  return nlohmann::json::parse(run.Reading("pref", key).value_or("null"), nullptr, false);
}

class ClockProgramTest : public GameProgramTest {
 protected:
  ProgramRun At(const std::string& now, const std::string& script) {
    ProgramRun run = Game("--now " + now + " --script " + Script(script));
    EXPECT_EQ(run.status, 0) << now << " " << script << "\n" << run.out << run.log;
    return run;
  }
  static int Power(const ProgramRun& run) { return Profile(run)["dicPlayerPackge"].value("0", -1); }
};

// Before, all seven rewards were paid in seven starts on two dates, and
// switching the clock between two hours refilled power at every start.
TEST_F(ClockProgramTest, AClockSwitchedBackAndForthPaysNoDayAndNoPowerTwice) {
  At("2027-03-05T10:00:00", "new_player");
  ProgramRun paid = At("2027-03-06T09:00:00", "new_player_next_day");
  EXPECT_EQ(Pref(paid, "SevenDayController")["listSevenDayGet"], nlohmann::json::parse("[1, 2]"));

  // Back a day and forth again, three times: no new day, the sign-in stays shut.
  for (const char* now : {"2027-03-05T09:00:00", "2027-03-06T09:10:00", "2027-03-05T09:20:00",
                          "2027-03-06T09:30:00", "2027-03-05T09:40:00", "2027-03-06T09:50:00"}) {
    SCOPED_TRACE(now);
    ProgramRun run = At(now, "clock_look");
    EXPECT_EQ(run.Reading("visible", "**/UISevenDayView"), "<missing>") << "the sign-in opens for no day";
    const nlohmann::json sevenDay = Pref(run, "SevenDayController");
    EXPECT_EQ(sevenDay["numSevenDay"], 2) << sevenDay;
    EXPECT_EQ(sevenDay["listSevenDayGet"], nlohmann::json::parse("[1, 2]")) << sevenDay;
    EXPECT_EQ(run.Reading("text", "**/UIMainView/**/lblGold"), "1200") << "nothing paid twice";
    if (std::string(now).starts_with("2027-03-05")) {
      EXPECT_NE(run.log.find("behind the latest time seen"), std::string::npos) << "logged";
    }
  }

  // One power spent at ten; the clock set back three hours, then on to five
  // past ten: no point came back (before, three hours from the early pause did).
  EXPECT_EQ(Power(At("2027-03-06T10:00:00", "clock_play_one")), 4);
  const ProgramRun early = At("2027-03-06T07:00:00", "clock_look");
  EXPECT_EQ(Power(early), 4);
  const ProgramRun back = At("2027-03-06T10:05:00", "clock_look");
  EXPECT_EQ(Power(back), 4) << "five minutes from the latest time seen";
  EXPECT_EQ(back.Reading("text", "**/UIMainView/**/lblPower"), "4");

  // The season of March stays the season when the clock is put back to January.
  const int season = Pref(back, "RankController").value("LastCompetitionSeasonId", 0);
  ASSERT_GT(season, 0);
  const ProgramRun january = At("2027-01-05T10:00:00", "clock_look");
  EXPECT_EQ(Pref(january, "RankController").value("LastCompetitionSeasonId", 0), season);
  EXPECT_EQ(Power(january), 4);

  // A day later than the latest time seen is a day of play again.
  const ProgramRun tomorrow = At("2027-03-07T10:00:00", "clock_look");
  EXPECT_EQ(tomorrow.Reading("visible", "**/UISevenDayView"), "true");
  EXPECT_EQ(Pref(tomorrow, "SevenDayController")["numSevenDay"], 3);
}

}  // namespace
}  // namespace e2e

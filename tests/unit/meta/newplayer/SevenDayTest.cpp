// The seven-day sign-in: how days of play are counted, what can be claimed,
// and the view that pays them.
#include "NewPlayerFixture.h"
#include "meta/sevenday/UISevenDayView.h"
#include "platform/json/JsonDocument.h"

#include <gtest/gtest.h>

namespace new_player_test {
namespace {

// Checks the sign-in on two levels: the controller alone, fed with chosen start times, and the
// view on top of it, tapped as a player would. CountDay turns a start time into a day count and a
// list of claimable days; the view draws that list, and a tap claims from it and pays the player.
// The count must therefore come before the view is opened. The later tests need no view: they
// build controllers directly, fill some from stored JSON, and compare the count and the claimable
// days.
class SevenDayTest : public NewPlayerFixture {
 protected:
  // RefreshUI hands the view the controller to draw, so days must be counted before this call. The
  // half second lets the view settle before it is read or tapped.
  UISevenDayView* OpenView() {
    auto* view = OpenNow<UISevenDayView>();
    view->RefreshUI(*sevenDay);
    game->AdvanceSeconds(0.5);
    return view;
  }
};

TEST_F(SevenDayTest, TheFirstStartOffersDayOneAndClaimingItClosesTheView) {
  sevenDay->CountDay(Day(2027, 3, 5));
  EXPECT_EQ(sevenDay->NumSevenDay(), 1);
  EXPECT_EQ(sevenDay->listSevenDayCanGet, std::vector<int>{1});
  EXPECT_EQ(sevenDay->LastStartGameTime(), "03/05/2027 10:00:00") << "month/day/year, as stored profiles hold it";

  UISevenDayView* view = OpenView();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(Visible("**/UISevenDayView"));
  EXPECT_EQ(game->ReadText("**/GroupDay1/lblNum"), "X200");
  EXPECT_FALSE(Visible("**/GroupDay1/picCanGet")) << "day 1 can be claimed";
  EXPECT_TRUE(Visible("**/GroupDay2/picCanGet")) << "day 2 is not there yet";

  // The day's cell is itself the claim button. The 200 it shows is added to the 1000 gold the
  // player starts with.
  ASSERT_TRUE(game->Tap("**/UISevenDayView/**/GroupDay1"));
  game->AdvanceSeconds(1);
  EXPECT_EQ(Gold(), 1200);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(sevenDay->listSevenDayGet, std::vector<int>{1});
  EXPECT_FALSE(sevenDay->CheckCanGet());
  EXPECT_FALSE(Visible("**/UISevenDayView")) << "nothing left to claim: the view closes";
  // The claimable list is not stored. It follows from the day count and the claimed days, so a
  // restored controller has to work it out again.
  EXPECT_EQ(platform::json::ToJson(*sevenDay),
            platform::json::Json::parse(R"({"listSevenDayGet":[1],"lastStartGameTime":"03/05/2027 10:00:00",
                                            "numSevenDay":1,"numGift":0})"))
      << "the stored document holds exactly these, in this order";

  sevenDay->CountDay(Day(2027, 3, 5, 22));
  EXPECT_EQ(sevenDay->NumSevenDay(), 1) << "a second start on the same day counts nothing";
  EXPECT_FALSE(sevenDay->CheckCanGet());
}

TEST_F(SevenDayTest, TheNextDayWithoutClaimingOffersDaysOneAndTwoAndClaimAllPaysBoth) {
  sevenDay->CountDay(Day(2027, 3, 5));
  // This is 22 hours after the first start, yet it counts, because the calendar date matters and
  // not a full 24 hours.
  sevenDay->CountDay(Day(2027, 3, 6, 8));
  EXPECT_EQ(sevenDay->listSevenDayCanGet, (std::vector<int>{1, 2}));
  OpenView();

  // The tap itself succeeds, since the cell is there to hit; what must not follow is a reward.
  ASSERT_TRUE(game->Tap("**/UISevenDayView/**/GroupDay3"));
  game->AdvanceSeconds(0.5);
  EXPECT_TRUE(boxes.empty()) << "a day that cannot be claimed pays nothing";
  // The controller refuses by itself too, so the rule does not rest on the view alone.
  EXPECT_FALSE(sevenDay->Claim(3));

  ASSERT_TRUE(game->Tap("**/UISevenDayView/**/btnGetAll"));
  game->AdvanceSeconds(1);
  // Day 1 pays the 200 gold and day 2 pays two of resource 3, so the gold is the same as after
  // claiming day 1 alone.
  EXPECT_EQ(Gold(), 1200);
  EXPECT_EQ(player->GetResNum(3), 2);
  EXPECT_EQ(boxes.size(), 2u) << "one tip per day";
  EXPECT_EQ(sevenDay->listSevenDayGet, (std::vector<int>{1, 2}));
  EXPECT_FALSE(Visible("**/UISevenDayView"));
}

// Before, any start on another day of the month was a new day, backwards
// too: seven starts switching between two dates paid all seven rewards.
TEST_F(SevenDayTest, DaysOfPlayAreLaterCalendarDaysAndStopAtSeven) {
  struct Case {
    const char* what;
    std::vector<platform::DateTime> starts;
    int days;
  };
  // A start counts only if its date is later than the latest one counted, and then adds one
  // however long the gap: 1 March to 9 March gives 2. An earlier date must not move the stored day
  // back. With starts on the 6th, 5th and 6th, the second 6th would otherwise count again and give
  // 2 instead of 1.
  const Case cases[] = {
      {"5 March, then 5 April: two calendar days", {Day(2027, 3, 5), Day(2027, 4, 5)}, 2},
      {"5 March, then 5 March a year later", {Day(2027, 3, 5), Day(2028, 3, 5)}, 2},
      {"23:59, then 00:01 the next day", {platform::DateTime(2027, 3, 5, 23, 59), platform::DateTime(2027, 3, 6, 0, 1)}, 2},
      {"the clock switched between two dates seven times",
       {Day(2027, 3, 6), Day(2027, 3, 5), Day(2027, 3, 6), Day(2027, 3, 5), Day(2027, 3, 6), Day(2027, 3, 5),
        Day(2027, 3, 6)},
       1},
      {"back a day, then on to the day after the first", {Day(2027, 3, 6), Day(2027, 3, 5), Day(2027, 3, 7)}, 2},
      {"31 January, then 1 February", {Day(2027, 1, 31), Day(2027, 2, 1)}, 2},
      {"a skipped week is not lost", {Day(2027, 3, 1), Day(2027, 3, 9)}, 2},
      {"nine days of play", {Day(2027, 3, 1), Day(2027, 3, 2), Day(2027, 3, 3), Day(2027, 3, 4), Day(2027, 3, 5),
                             Day(2027, 3, 6), Day(2027, 3, 7), Day(2027, 3, 8), Day(2027, 3, 9)}, 7},
  };
  for (const Case& c : cases) {
    SevenDayController counted(SignRows());
    for (const platform::DateTime& start : c.starts) counted.CountDay(start);
    EXPECT_EQ(counted.NumSevenDay(), c.days) << c.what;
    // Nothing is claimed here, so every counted day is still claimable.
    EXPECT_EQ(counted.listSevenDayCanGet.size(), static_cast<size_t>(c.days)) << c.what;
  }

  // Restored from its document, the controller counts on from the stored day.
  SevenDayController restored(SignRows());
  ASSERT_TRUE(platform::json::FillFrom(restored, platform::json::Json::parse(
      R"({"listSevenDayGet":[1,2,3,4,5,6,7],"lastStartGameTime":"03/09/2027 10:00:00","numSevenDay":7,"numGift":3})")));
  restored.CountDay(Day(2027, 3, 10));
  EXPECT_EQ(restored.NumSevenDay(), 7);
  // The count is already at its limit of seven, so the reset from 3 to 0 depends on the new date
  // and not on the count going up.
  EXPECT_EQ(restored.GetNumGift(), 0) << "a new day of play resets the gift counter";
  EXPECT_FALSE(restored.CheckCanGet()) << "all seven claimed: the sign-in never opens again";
}

// Values no play writes: a count at its maximum paid days 2 to 7 at once.
TEST_F(SevenDayTest, ARestoredCountOrDayTheGameNeverWritesIsMended) {
  struct Case {
    const char* stored;
    int days;          // counted after a start on a new day
    size_t claimable;  // then
  };
  // The claimed days serve as the measure. A huge count with day 1 claimed goes on to 2, and -5
  // with two days claimed goes on to 3. Of 1, 99, -3, 1 only a single 1 remains, leaving day 2
  // claimable. A stored date in 2999 would make every real start look earlier, so it must not
  // block the new day.
  const Case cases[] = {
      {R"({"listSevenDayGet":[1],"lastStartGameTime":"03/09/2027 10:00:00","numSevenDay":2147483647,"numGift":0})",
       2, 1},
      {R"({"listSevenDayGet":[1,2],"lastStartGameTime":"03/09/2027 10:00:00","numSevenDay":-5,"numGift":0})", 3, 1},
      {R"({"listSevenDayGet":[1,99,-3,1],"lastStartGameTime":"03/09/2027 10:00:00","numSevenDay":1,"numGift":0})",
       2, 1},
      {R"({"listSevenDayGet":[1],"lastStartGameTime":"01/01/2999 10:00:00","numSevenDay":1,"numGift":-7})", 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    SevenDayController restored(SignRows());
    ASSERT_TRUE(platform::json::FillFrom(restored, platform::json::Json::parse(c.stored)));
    // Mending belongs between filling and counting, so that CountDay starts from values in range.
    // A non-empty result says that something was changed.
    EXPECT_NE(restored.MendRestored(), "");
    restored.CountDay(Day(2027, 3, 10));
    EXPECT_EQ(restored.NumSevenDay(), c.days);
    EXPECT_EQ(restored.listSevenDayCanGet.size(), c.claimable);
    EXPECT_GE(restored.GetNumGift(), 0);
  }
  // Three days counted with one claimed is an ordinary state, as days 2 and 3 are simply waiting.
  // A count above the number of claimed days is no reason to mend.
  SevenDayController sound(SignRows());
  ASSERT_TRUE(platform::json::FillFrom(sound, platform::json::Json::parse(
      R"({"listSevenDayGet":[1],"lastStartGameTime":"03/09/2027 10:00:00","numSevenDay":3,"numGift":0})")));
  EXPECT_EQ(sound.MendRestored(), "") << "what play writes is left alone";
}

}  // namespace
}  // namespace new_player_test

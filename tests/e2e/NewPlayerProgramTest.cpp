// A new player's first days, end to end: the sign-in that opens by itself,
// the guide from its first step to the end of its follow-up, a name typed on
// the player card, then the next day's two rewards and a start a month later,
// a later calendar day that counts a third day of play.
#include "GameProgramTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace e2e {
namespace {

nlohmann::json Pref(const ProgramRun& run, const std::string& key) {
  return nlohmann::json::parse(run.Reading("pref", key).value_or("null"), nullptr, false);
}

// The views loaded behind the loading screen are put away unseen: none of
// them (the level end above all, which has a close animation) is drawn over
// the main view or the sign-in in the first frames of a start.
TEST_F(GameProgramTest, NoPreloadedViewShowsInTheFirstFramesOfAStart) {
  for (const char* start : {"first", "second"}) {
    ProgramRun run = Game("--now 2027-03-05T10:00:00 --script " + Script("start_frames"));
    ASSERT_EQ(run.status, 0) << start << " start\n" << run.out << run.log;
    EXPECT_EQ(run.out.find("= true"), std::string::npos) << start << " start\n" << run.out;
    EXPECT_NE(run.out.find("visible **/UILevelEndView = false"), std::string::npos) << run.out;
  }
  EXPECT_TRUE(IsPng("start_frame_9"));
}

// A head below the first row of the head picker is locked: its badge and the
// picker's button say how it unlocks, and the button does it: a video for
// the second row (the local video plays and is closed), gold for the fourth.
TEST_F(GameProgramTest, ALockedHeadSaysHowItUnlocksAndIsWornOnceUnlocked) {
  ProgramRun run = Game("--script " + Script("heads_unlock"));
  ASSERT_EQ(run.status, 0) << run.out << run.log;
  ExpectInOrder(run, {
      "text **/UISelectHeadView/**/lblSelect = 看视频解锁",
      "visible **/UISelectHeadView = false",
      "text **/UISelectHeadView/**/lblSelect = 500金币解锁",
      "visible **/UISelectHeadView = false",
      "text **/UIMainView/**/lblGold = 500",
  });
  nlohmann::json profile = Profile(run);
  EXPECT_EQ(profile["ListUnlockHead"], nlohmann::json::parse("[1, 2, 3, 4, 5, 13]")) << profile;
  EXPECT_EQ(profile["EquipHeadId"], 13);
  EXPECT_TRUE(IsPng("heads_video_head_picked"));
}

TEST_F(GameProgramTest, ANewPlayersFirstStartGoesThroughTheSignInAndTheWholeGuide) {
  ProgramRun first = Game("--now 2027-03-05T10:00:00 --script " + Script("new_player"));
  ASSERT_EQ(first.status, 0) << first.out << first.log;
  EXPECT_EQ(first.Reading("visible", "**/UIGuideView"), "false") << "the guide waits for the sign-in";
  EXPECT_EQ(first.Reading("text", "**/UISevenDayView/**/GroupDay1/lblNum"), "X200");
  EXPECT_EQ(first.Reading("visible", "**/UISevenDayView/**/GroupDay1/picCanGet"), "false") << "day 1 waits";
  EXPECT_EQ(first.Reading("visible", "**/UISevenDayView/**/GroupDay2/picCanGet"), "true");
  const std::string talk = "text **/UIGuideView/**/lblTalk = ";
  // The guide as a player follows its finger: every step points at something on
  // the screen it shows, and the tap on it both goes on and reaches it.
  ExpectInOrder(first, {
      talk + "欢迎来到雾港侦探社！我是助手林小满。点这里进入「案件」",
      "visible **/UIGuideView/btnSkip = false",
      talk + "欢迎来到雾港侦探社！",  // a tap outside the hole of the forced step does nothing
      talk + "每次查案消耗1点体力。",  // the follow-up guide, after the tap on 案件
      "visible **/UIGuideView/btnSkip = true",
      talk + "想试试身手？",
      talk + "金币、体力和道具",
      "visible **/UIMainView/**/UIRankView = true",
      talk + "逛完了，点「案件」",
      "visible **/UIMainView/**/UIShopView = true",
      talk + "逛完了，点「案件」",  // forced: only 案件 brings the player back
      talk + "点头像打开你的名片",
      talk + "名片随时都能打开。",
      talk + "第一桩案子已经送到了。",
      "visible **/UIMainView/**/UIMainStoryView = true",
      "visible **/UIGuideView = false",
      "text **/UIMainView/**/lblPlayerName = 林小侦探",
      "text **/UIMainView/**/lblGold = 1000",  // day 1 closed unclaimed
  });
  EXPECT_EQ(Pref(first, "GuideManager"), nlohmann::json::parse(R"({"complateGuide": [1, 2]})"));
  nlohmann::json sevenDay = Pref(first, "SevenDayController");
  EXPECT_EQ(sevenDay["numSevenDay"], 1) << sevenDay;
  EXPECT_EQ(sevenDay["listSevenDayGet"], nlohmann::json::array()) << sevenDay;
  EXPECT_EQ(sevenDay["lastStartGameTime"], "03/05/2027 10:00:00") << sevenDay;
  EXPECT_EQ(Profile(first)["Name"], "林小侦探");
  for (const char* shot : {"sign_in_first_day", "guide_forced_step", "guide_follow_up", "guide_player_card", "guide_last_step"})
    EXPECT_TRUE(IsPng(shot)) << shot;

  // The next morning: days 1 and 2 wait; 一键领取 pays both with a box each and closes the sign-in.
  ProgramRun next = Game("--now 2027-03-06T09:00:00 --script " + Script("new_player_next_day"));
  ASSERT_EQ(next.status, 0) << next.out << next.log;
  ExpectInOrder(next, {
      "visible **/UISevenDayView/**/GroupDay1/picCanGet = false",
      "visible **/UISevenDayView/**/GroupDay2/picCanGet = false",
      "visible **/UISevenDayView/**/GroupDay3/picCanGet = true",
      "visible **/PopupBoxYesUI = <missing>",  // day 3 tapped: nothing paid
      "visible **/UISevenDayView = false",
      "text **/PopupBoxYesUI/**/lblInfo = 恭喜获得200金币",
      "text **/PopupBoxYesUI/**/lblInfo = 恭喜获得2个放大镜",
      "text **/UIMainView/**/lblGold = 1200",
      "visible **/UIGuideView = false",  // completed guides never run again
  });
  EXPECT_EQ(Pref(next, "SevenDayController")["listSevenDayGet"], nlohmann::json::parse("[1, 2]"));
  EXPECT_EQ(Profile(next)["dicPlayerPackge"]["3"], 5) << "3 tips of a new player and day 2's 2";
  EXPECT_TRUE(IsPng("sign_in_two_days"));

  // 6 April has the day of the month of the last start but is a later day:
  // before, it counted no day.
  ProgramRun later = Game("--now 2027-04-06T20:00:00 --script " + Script("new_player_month_later"));
  ASSERT_EQ(later.status, 0) << later.out << later.log;
  EXPECT_EQ(later.Reading("visible", "**/UISevenDayView"), "true") << "day 3 waits";
  nlohmann::json counted = Pref(later, "SevenDayController");
  EXPECT_EQ(counted["numSevenDay"], 3) << counted;
  EXPECT_EQ(counted["lastStartGameTime"], "04/06/2027 20:00:00") << counted;
}

// Before, a name took a line feed (it pushed the name over the rank title), an
// emoji sequence cut after its joiner, and an empty or blank name.
TEST_F(GameProgramTest, ANameDropsControlCharactersKeepsWholeCharactersAndIsNeverBlank) {
  ASSERT_EQ(Game("--now 2027-03-05T10:00:00 --script " + Script("new_player")).status, 0);
  ProgramRun run = Game("--now 2027-03-05T11:00:00 --script " + Script("name_hostile"));
  ASSERT_EQ(run.status, 0) << run.out << run.log;
  ExpectInOrder(run, {
      "text **/PopupBoxTipUI/**/lblText = 名字不能为空",
      "text **/UIPlayerInfo/**/lblName = 林小侦探",  // the blank name is refused, the old one stays
      "text **/UIMainView/**/lblPlayerName = 侦探小王",
      "text **/UIMainView/**/lblPlayerName = ab\U0001F468\n",  // the man of the family: 12 bytes
  });
  EXPECT_EQ(Profile(run)["Name"], "ab\U0001F468");
  for (const char* shot : {"name_blank_refused", "name_emoji_cut"}) EXPECT_TRUE(IsPng(shot)) << shot;
}

}  // namespace
}  // namespace e2e

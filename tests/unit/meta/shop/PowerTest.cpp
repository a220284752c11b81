/*
 * Checks how power points return with time and how the box for an empty supply refills them. The
 * rules are tried first as plain functions, on a table of cases. The later tests boot the shop's
 * game through ShopFixture and drive the same rules through the controller, by single seconds, by
 * game time and by time away. The last two open the box and follow gold, points and the caller's
 * callback through a refill and a video.
 */
#include "ShopFixture.h"
#include "meta/power/PowerRules.h"
#include "meta/power/UIAddPowerView.h"
#include "platform/core/DateTime.h"
#include "platform/json/JsonDocument.h"
#include "ServicesStandIn.h"

#include <gtest/gtest.h>

namespace shop_test {
namespace {

// A Step is the new clock in seconds, then the points gained; 1800 seconds make a point and 5 is
// the cap. Offline(2, 0, 4000) gives 4000 = 2 * 1800 + 400, so {400, 2}. An absence shorter than
// 1800 gives no point itself even if the sum passes it: 1700 + 200 stays at 1900, and the next
// Tick pays one point and sets the clock to 0.
TEST(PowerRulesTest, PointsComeBackBelowTheCap) {
  using Step = PowerRules::Step;
  struct Case {
    const char* name;
    Step step;
    Step expected;
  };
  for (const Case& c : {
           Case{"the 1800th second gives a point", PowerRules::Tick(3, 1799), {0, 1}},
           Case{"a second towards it", PowerRules::Tick(3, 1790), {1791, 0}},
           Case{"at the cap the clock rests", PowerRules::Tick(5, 0), {0, 0}},
           Case{"above it too", PowerRules::Tick(7, 600), {0, 0}},
           Case{"4000 s away from 2: two points, 400 s on", PowerRules::Offline(2, 0, 4000), {400, 2}},
           Case{"7200 s away from 3: capped at 5", PowerRules::Offline(3, 0, 7200), {0, 2}},
           Case{"a short absence adds to the clock", PowerRules::Offline(4, 1700, 200), {1900, 0}},
           Case{"... which the next second turns into a point", PowerRules::Tick(4, 1900), {0, 1}},
           Case{"away at the cap", PowerRules::Offline(5, 30, 90000), {0, 0}},
           Case{"days away from 0", PowerRules::Offline(0, 100, 3 * 86400), {0, 5}},
       })
    EXPECT_EQ(c.step, c.expected) << c.name;
  // 100 gold for each point missing from 5, and never below 0.
  EXPECT_EQ(PowerRules::RefillPrice(0), 500);
  EXPECT_EQ(PowerRules::RefillPrice(4), 100);
  EXPECT_EQ(PowerRules::RefillPrice(6), 0);
}

using PowerTest = ShopFixture;

TEST_F(PowerTest, PowerComesBackWhilePlayingAndForTimeAway) {
  BootShop();
  SetPower(3);
  while (power->PowerAddTime() > 10) power->OnSecond();
  // PowerAddTime counts down what is left and the raw value counts up: 1800 - 10 = 1790.
  EXPECT_EQ(power->PowerAddTimeRaw(), 1790);
  // The controller's own clock, on the game's time.
  game->AdvanceSeconds(10.2);
  EXPECT_EQ(Count(0), 4);
  EXPECT_EQ(power->PowerAddTimeRaw(), 0);
  EXPECT_EQ(platform::json::ToJsonText(*power), R"({"powerAddTime":0})");

  SetPower(2);
  power->OfflineAddPower(4000);
  EXPECT_EQ(Count(0), 4);
  EXPECT_EQ(power->PowerAddTimeRaw(), 400);
  // The clock still stands at 400 here; reaching the cap is what sets it to 0.
  SetPower(3);
  power->OfflineAddPower(7200);
  EXPECT_EQ(Count(0), 5);
  EXPECT_EQ(power->PowerAddTimeRaw(), 0);
  game->AdvanceSeconds(5);
  EXPECT_EQ(power->PowerAddTimeRaw(), 0) << "full: the clock rests";
}

TEST_F(PowerTest, TimeAwayCountsFromTheStoredTimeAtTheStart) {
  // Taken from the fixture's own player, since `profile` is null until BootShop has run. 5 - 3
  // leaves 2 points.
  player->CostRes(0, 3);
  beforeBoot = [](platform::Engine& engine) {
    const std::string away = platform::DateTime::Now().AddSeconds(-4000).ToGeneralString();
    engine.Prefs().SetString(GameManager::kOfflineTimeKey, away);
  };
  BootShop();
  EXPECT_EQ(Count(0), 4) << "2 points and 4000 s away";
  // The tolerance covers the second of game time BootShop runs and the rounding of the stored
  // time.
  EXPECT_NEAR(power->PowerAddTimeRaw(), 400, 2);
}

TEST_F(PowerTest, TheBoxOffersAVideoAndAGoldRefillAtZero) {
  BootShop();
  SetPower(0);
  SetGold(250);
  int ran = 0;
  // The callback is to run once power is there: not on the cancelled sheet, and once after the
  // refill.
  power->ShowNoPowerTip([&] { ++ran; });
  game->AdvanceSeconds(0.5);
  ASSERT_EQ(Visible("**/UIAddPowerView"), true);
  EXPECT_EQ(Text("**/UIAddPowerView/**/lblTitle"), "您的体力不足");
  EXPECT_EQ(Text("**/UIAddPowerView/**/lblPrice"), "500");
  EXPECT_EQ(Text("**/UIAddPowerView/**/lblTime"), "30:00");
  EXPECT_EQ(Visible("**/UIAddPowerView/**/btnAd"), true);
  EXPECT_EQ(Visible("**/UIAddPowerView/**/btnBuyPower"), true);
  game->AdvanceSeconds(2);
  EXPECT_EQ(Text("**/UIAddPowerView/**/lblTime"), "29:58") << "it counts down";

  // 250 gold: the gold offer for the whole 500, the store's 500 gold row.
  ASSERT_TRUE(game->Tap("**/UIAddPowerView/**/btnBuyPower"));
  game->AdvanceSeconds(0.5);
  EXPECT_EQ(Text("**/UIStoreSheet/**/lblTitle"), "金币X500");
  ASSERT_TRUE(game->Tap("**/UIStoreSheet/**/btnCancel"));
  game->AdvanceSeconds(0.5);
  EXPECT_EQ(Count(0), 0);
  EXPECT_EQ(ran, 0);

  // 600 gold: 100 left and 5 points; the box stays, with nothing left to buy.
  SetGold(600);
  ASSERT_TRUE(game->Tap("**/UIAddPowerView/**/btnBuyPower"));
  game->AdvanceSeconds(0.5);
  EXPECT_EQ(Count(1), 100);
  EXPECT_EQ(Count(0), 5);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(Visible("**/UIAddPowerView"), true);
  EXPECT_EQ(Visible("**/UIAddPowerView/**/btnBuyPower"), false);
  EXPECT_EQ(Visible("**/UIAddPowerView/**/btnAd"), false);
  EXPECT_EQ(Visible("**/UIAddPowerView/**/picPowerTime"), false);
}

TEST_F(PowerTest, AVideoGivesOnePointAndClosesTheBox) {
  BootShop();
  // With one point left the gold refill is not offered, only the video.
  SetPower(1);
  int ran = 0;
  power->ShowNoPowerTip([&] { ++ran; });
  game->AdvanceSeconds(0.5);
  EXPECT_EQ(Visible("**/UIAddPowerView/**/btnBuyPower"), false);
  EXPECT_EQ(Visible("**/UIAddPowerView/**/btnAd"), true);

  // No video service connected: the tip, nothing rewarded.
  ASSERT_TRUE(game->Tap("**/UIAddPowerView/**/btnAd"));
  game->AdvanceSeconds(0.5);
  EXPECT_EQ(Text("**/PopupBoxTipUI/**/lblText"), "网络不佳，请稍后再试！");
  EXPECT_EQ(Count(0), 1);

  std::string trigger;
  // Stands in for a video watched to its end: it notes the name it was asked for and rewards at
  // once.
  ServicesStandIn::Use().OnShowVideo([&](const std::string& name, std::function<void()> onRewarded) {
    trigger = name;
    onRewarded();
  });
  ASSERT_TRUE(game->Tap("**/UIAddPowerView/**/btnAd"));
  game->AdvanceSeconds(1);
  EXPECT_EQ(trigger, "AddPower");
  EXPECT_EQ(Count(0), 2);
  // Still one, so the earlier tap without a service did not run the callback.
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(Visible("**/UIAddPowerView"), false);
}

}  // namespace
}  // namespace shop_test

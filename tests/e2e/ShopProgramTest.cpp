// The shop, store purchases and power through the game program: a gold
// purchase with its confirm box and the gold offer, a store purchase killed
// between payment and delivery, a magnifier bought in a round, and a player
// who spent every point of power getting back to play.
#include "GameProgramTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <string>

namespace e2e {
namespace {

// The gold counter opens the shop; the supply box costs 600 of the new
// player's 1000 gold after its confirm box and pays its two items, each with
// its box. A second one, 200 gold short, offers the store's 500 gold row.
TEST_F(GameProgramTest, AGoldPurchaseConfirmsPaysAndOffersGoldWhenShort) {
  ProgramRun run = Game("--script " + Script("shop_gold"));
  ASSERT_EQ(run.status, 0) << run.log;
  ExpectInOrder(run, {
                         "visible **/ShopRoot/UIShopView = true",
                         "visible **/PopupBoxYesOrNoUI = true",
                         "lblTitle = 购买确认",
                         "lblInfo = 是否花费600金币购买补给箱？",
                         "text **/UIShopView/**/lblGold = 400",
                         "lblInfo = 恭喜获得2只怀表",
                         "lblInfo = 恭喜获得2个放大镜",
                         "text **/UIShopView/**/lblGold = 400",
                         "visible **/UIStoreSheet = true",
                         "text **/UIStoreSheet/**/lblTitle = 金币X500",
                         "visible **/UIStoreSheet = false",
                     });
  for (const char* shot : {"shop", "shop_confirm_box"}) EXPECT_TRUE(IsPng(shot)) << shot;
}

// The game is killed (SIGKILL) while the store processes a paid purchase of
// 500 gold: the payment is on disk, the gold is not. The next start delivers
// it, with its box; the start after that delivers nothing more.
TEST_F(GameProgramTest, AStorePurchaseKilledBeforeDeliveryArrivesOnceAtTheNextStart) {
  ProgramRun killed = Game("--script " + Script("shop_buy_killed"));
  EXPECT_EQ(killed.status, 128 + SIGKILL) << "the shell's status of a program killed by SIGKILL\n"
                                          << killed.log;
  ExpectInOrder(
      killed,
      {
          "text **/UIShopView/**/lblGold = 1000",
          "visible **/UIStoreSheet = true",
          "text **/UIStoreSheet/**/lblTitle = 金币X500",
          "text **/UIStoreSheet/**/lblPrice = ¥6",
          "visible **/UIStoreSheet/**/lblPaying = true",
          R"(pref LocalStoreTransactions = {"next":2,"unfinished":[{"id":"local-1","product":"detective.gold.500"}],"owned":[]})",
      });
  EXPECT_TRUE(IsPng("store_sheet"));

  ProgramRun restarted = Game("--script " + Script("shop_restart"));
  ASSERT_EQ(restarted.status, 0) << restarted.log;
  EXPECT_EQ(restarted.Reading("visible", "**/PopupBoxYesUI"), "true") << restarted.out;
  EXPECT_EQ(restarted.Reading("text", "**/PopupBoxYesUI/**/lblInfo"), "恭喜获得500金币");
  EXPECT_EQ(restarted.Reading("text", "**/UIMainView/**/lblGold"), "1500");
  EXPECT_EQ(restarted.Reading("pref", "LocalStoreTransactions"), R"({"next":2,"unfinished":[],"owned":[]})");

  ProgramRun again = Game("--script " + Script("shop_restart"));
  ASSERT_EQ(again.status, 0) << again.log;
  EXPECT_EQ(again.Reading("visible", "**/PopupBoxYesUI"), "<missing>") << again.out;
  EXPECT_EQ(again.Reading("text", "**/UIMainView/**/lblGold"), "1500") << "delivered once, not twice";
}

// Chapter game 102 (four differences): three magnifiers hint and are found one
// after another; the fourth press, with none left, offers the shop's single
// magnifier for 120 gold, which is bought and used on the last difference.
TEST_F(GameProgramTest, WithoutAMagnifierTheItemButtonBuysOneAndUsesIt) {
  ProgramRun run = Game("--play-level 102 --script " + Script("buy_tip"));
  ASSERT_EQ(run.status, 0) << run.log;
  ExpectInOrder(run, {
                         "text **/UIBattleView/**/lblPropNum = 3",
                         "text **/UIBattleView/**/lblPropNum = 0",
                         "text **/UIBattleView/**/lblFoundText = 3/4",
                         "visible **/PopupBoxYesOrNoUI = true",
                         "lblTitle = 购买放大镜",
                         "lblInfo = 是否花费120金币购买放大镜",
                         "lblInfo = 恭喜获得1个放大镜",
                         "text **/UIBattleView/**/lblPropNum = 0",
                         "visible **/LevelItem_1102/TopMask/Top/UIFindMarkItem4/picTip = true",
                     });
  EXPECT_TRUE(IsPng("battle_buy_tip"));
}

// Chapter 1 spends the five starting points. At 0 the main view counts down to
// the next point; 开始调查 offers the power box, whose gold refill (500 of the
// 2200 gold) fills the bar to 5; then the chapter game starts.
TEST_F(GameProgramTest, APlayerWithoutPowerIsOfferedARefillAndPlaysAgain) {
  ProgramRun chapter = Game("--script " + Script("story_chapter"));
  ASSERT_EQ(chapter.status, 0) << chapter.log;
  ASSERT_EQ(chapter.Reading("text", "**/UIMainView/**/lblPower"), "5")
      << "the first reading, before the chapter";

  ProgramRun run = Game("--script " + Script("power_refill"));
  ASSERT_EQ(run.status, 0) << run.log;
  const std::string countdown = run.Reading("text", "**/UIMainView/**/lblPowerTime").value_or("");
  EXPECT_EQ(countdown.size(), 5u) << countdown;
  EXPECT_NE(countdown, "00:00") << "the clock runs";
  ExpectInOrder(run, {
                         "text **/UIMainView/**/lblPower = 0",
                         "text **/UIMainView/**/lblGold = 2200",
                         "visible **/UIAddPowerView = true",
                         "lblTitle = 您的体力不足",
                         "lblPrice = 500",
                         "lblInfo = 恭喜获得5点体力",
                         "text **/UIMainView/**/lblPower = 5",
                         "text **/UIMainView/**/lblGold = 1700",
                         "text **/UIMainView/**/lblPowerTime = 全满",
                         "visible **/UIAddPowerView/**/btnBuyPower = false",
                         "visible **/UIAddPowerView = false",
                         "visible **/UIOperaView = true",
                         "lblChapterName = 夜光玉蝉",
                     });
  for (const char* shot : {"power_offer", "power_refilled"}) EXPECT_TRUE(IsPng(shot)) << shot;
}

// At 0 power the power box's video plays the rewarded video to its end and
// gives one point.
TEST_F(GameProgramTest, APlayerWithoutPowerWatchesAVideoForAPoint) {
  ASSERT_EQ(Game("--script " + Script("story_chapter")).status, 0);
  ProgramRun run = Game("--script " + Script("power_video"));
  ASSERT_EQ(run.status, 0) << run.log;
  ExpectInOrder(run, {"text **/UIMainView/**/lblPower = 0", "lblInfo = 恭喜获得1点体力",
                      "text **/UIMainView/**/lblPower = 1"});
  EXPECT_NE(run.log.find("AD_AddPower_success"), std::string::npos) << run.log;
  EXPECT_TRUE(IsPng("power_video_paid"));
}

// The store's sheet comes up without the shop's "正在连接商店…" dimmed behind
// it. A tap on the list while it still glides after a drag stops it and buys
// nothing; a tap on the list at rest asks about the row under the finger.
TEST_F(GameProgramTest, ATapOnTheGlidingShopListStopsItAndBuysNothing) {
  ProgramRun run = Game("--script " + Script("shop_glide_tap"));
  ASSERT_EQ(run.status, 0) << run.out << run.log;
  ExpectInOrder(run, {
      "visible **/UIStoreSheet = true",
      "visible **/UIShopView/groupLoading = true",  // the cover keeps taps from the shop
      "visible **/UIShopView/groupLoading/picLoadingPanel = false",
      "visible **/UIStoreSheet = false",  // cancelled
      "visible **/UIStoreSheet = false",  // the tap on the gliding list
      "visible **/PopupBoxYesOrNoUI = <missing>",
      "visible **/PopupBoxYesOrNoUI = true",  // the tap on the list at rest
      "text **/UIShopView/**/lblGold = 1000",
  });
  EXPECT_TRUE(IsPng("shop_glide_tapped"));
}

}  // namespace
}  // namespace e2e

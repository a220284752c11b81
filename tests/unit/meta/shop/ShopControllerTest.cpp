#include "ShopFixture.h"
#include "platform/json/JsonDocument.h"

#include <gtest/gtest.h>

namespace shop_test {
namespace {

using ShopControllerTest = ShopFixture;

TEST_F(ShopControllerTest, FindsTheRowToOfferForANeed) {
  ShopController controller;
  // Gold rows by amount, whatever the table order (2800 comes before 500 there).
  struct Need {
    int gold;
    int row;
  };
  for (Need need : {Need{20, kGold500}, Need{500, kGold500}, Need{501, 6}, Need{1000000, 7}}) {
    auto row = controller.GetNeedShopItem(need.gold);
    ASSERT_NE(row, nullptr) << need.gold;
    EXPECT_EQ(row->DataTemp->ID, need.row) << need.gold;
  }
  // Tips sold by 1, 5 and 10: the first row that covers the need, else the largest.
  struct Item {
    GameItemType type;
    int count;
    int row;
  };
  for (Item item : {Item{GameItemType::ItemTip, 1, kOneTip}, Item{GameItemType::ItemTip, 3, 14},
                    Item{GameItemType::ItemTip, 20, 15}, Item{GameItemType::ItemMask, 1, -1}})
    EXPECT_EQ(controller.GetShopItemId(item.type, item.count), item.row) << item.count;
  ASSERT_NE(controller.ItemPower(), nullptr);
  EXPECT_EQ(controller.ItemPower()->DataTemp->ID, kPowerRow);

  RegisterShopTables({});
  EXPECT_EQ(ShopController().GetNeedShopItem(20), nullptr) << "no gold row: no offer";
}

TEST_F(ShopControllerTest, AGoldPurchaseAsksTakesTheGoldAndCounts) {
  BootShop();
  SetGold(150);
  bool heard = false;
  shop->BuyItem(kOneTip, [&](bool bought) { heard = bought; });
  game->AdvanceSeconds(0.5);
  ASSERT_EQ(Visible("**/PopupBoxYesOrNoUI"), true);
  EXPECT_EQ(Text("**/PopupBoxYesOrNoUI/**/lblTitle"), "购买放大镜");
  EXPECT_EQ(Text("**/PopupBoxYesOrNoUI/**/lblInfo"), "是否花费120金币购买放大镜");
  ASSERT_TRUE(game->Tap("**/PopupBoxYesOrNoUI/**/btnYes"));
  game->AdvanceSeconds(0.5);
  EXPECT_TRUE(heard);
  EXPECT_EQ(Count(1), 30);
  EXPECT_EQ(Count(3), 4);
  EXPECT_EQ(shop->GetBuyCount(kOneTip), 1);
  EXPECT_EQ(boxes.size(), 1u) << "the tip of what was received";
  EXPECT_EQ(platform::json::ToJsonText(*shop), R"({"dicBuyCount":{"13":1}})");
}

TEST_F(ShopControllerTest, ShortOfGoldOffersTheSmallestGoldRowThatCoversIt) {
  BootShop();
  SetGold(100);
  bool heard = true;
  shop->BuyItem(kOneTip, [&](bool bought) { heard = bought; });
  game->AdvanceSeconds(0.5);
  ASSERT_TRUE(game->Tap("**/PopupBoxYesOrNoUI/**/btnYes"));
  game->AdvanceSeconds(0.5);
  EXPECT_FALSE(heard);
  EXPECT_EQ(Count(1), 100);
  EXPECT_EQ(Count(3), 3);
  EXPECT_EQ(shop->GetBuyCount(kOneTip), 0);
  // 20 gold missing: the 500 gold row, a money row, goes to the store's sheet.
  EXPECT_EQ(Text("**/PopupBoxTipUI/**/lblText"), "金币数量不足");
  ASSERT_EQ(Visible("**/UIStoreSheet"), true);
  EXPECT_EQ(Text("**/UIStoreSheet/**/lblTitle"), "金币X500");
  EXPECT_EQ(Text("**/UIStoreSheet/**/lblPrice"), "¥0.99");
  PayOnSheet();
  EXPECT_EQ(Count(1), 600);
  EXPECT_EQ(shop->GetBuyCount(kGold500), 1);
  EXPECT_EQ(Visible("**/UIStoreSheet"), false);
}

TEST_F(ShopControllerTest, ARestoredPurchasePaysUpToItsLimit) {
  BootShop();
  // Limited to 1 and bought: a restore adds nothing.
  shop->SendReward(*Row(kStarterGift), false);
  EXPECT_EQ(Count(1), 2000);
  shop->SendReward(*Row(kStarterGift), true);
  EXPECT_EQ(Count(1), 2000);
  EXPECT_EQ(shop->GetBuyCount(kStarterGift), 1);
  // Unlimited: added again, with its tip.
  boxes.clear();
  shop->SendReward(*Row(kGold500), true);
  EXPECT_EQ(Count(1), 2500);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(shop->GetBuyCount(kGold500), 1);

  // The store's restore at start hands the owned starter gift over once more: nothing paid.
  LocalStore* store = ShopInstall::Store();
  ASSERT_NE(store, nullptr);
  Purchaser::Instance().ProcessPurchase({*store->WithID("detective.gift.starter")});
  EXPECT_EQ(Count(1), 2500);
  EXPECT_EQ(shop->GetBuyCount(kStarterGift), 1);
}

TEST_F(ShopControllerTest, NothingIsBoughtWhileMatching) {
  BootShop();
  ShopController::Hooks.IsMatching = {};  // the game's answers from matchmaking; this test's instead
  ShopController::Hooks.IsMatching.Set([] { return true; });
  bool called = false;
  shop->BuyItem(kOneTip, [&](bool) { called = true; });
  game->AdvanceSeconds(0.5);
  EXPECT_EQ(Text("**/PopupBoxTipUI/**/lblText"), "当前正在匹配中···");
  EXPECT_NE(Visible("**/PopupBoxYesOrNoUI"), true);
  EXPECT_FALSE(called);
  EXPECT_EQ(Count(1), 1000);
}

}  // namespace
}  // namespace shop_test

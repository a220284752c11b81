#include "ShopFixture.h"
#include "meta/shop/UIItemShopGift.h"
#include "meta/shop/UIShopView.h"

#include <gtest/gtest.h>

namespace shop_test {
namespace {

using ShopViewTest = ShopFixture;

// The names of the shown gift cards, in order.
std::vector<std::string> GiftCards(platform::GameHarness& game) {
  std::vector<std::string> names;
  for (platform::Node* card : game.FindAll("**/ListItems0/UIItemShopGift"))
    if (card->ActiveInHierarchy())
      if (auto* gift = card->GetComponent<UIItemShopGift>(); gift && gift->Row())
        names.push_back(gift->Row()->DataTemp->ItemDes.str());
  return names;
}

TEST_F(ShopViewTest, ListsTheRowsAsCardsInTheirLists) {
  BootShop();
  OpenNow<UIShopView>();
  game->AdvanceSeconds(1);
  EXPECT_EQ(Text("**/UIShopView/**/lblGold"), "1000");
  EXPECT_EQ(GiftCards(*game), (std::vector<std::string>{"新手礼包", "侦探礼包", "补给箱"}));
  EXPECT_EQ(game->FindAll("**/ListItems1/UIItemShop").size(), 3u);
  EXPECT_EQ(game->FindAll("**/ListItems2/UIItemShop").size(), 4u);
  EXPECT_EQ(Text("**/ListItems1/UIItemShop/lblName"), "金币X2800") << "table order";
  EXPECT_EQ(Text("**/ListItems1/UIItemShop/**/lblBuy"), "$4.99");
  EXPECT_EQ(Text("**/ListItems2/UIItemShop/**/lblBuy"), "500");
  // A gift shows its package and its struck-out price.
  EXPECT_EQ(Text("**/ListItems0/UIItemShopGift/**/lblOriginalPrice"), "$4.99");
  EXPECT_EQ(Text("**/ListItems0/UIItemShopGift/groupReward/UIItemShopGiftReward/lblNum"), "X1000");
}

TEST_F(ShopViewTest, AGiftLimitedToOneHidesOnceBoughtAndStaysHidden) {
  BootShop();
  OpenNow<UIShopView>();
  game->AdvanceSeconds(1);
  ASSERT_TRUE(game->Tap("**/ListItems0/UIItemShopGift"));
  PayOnSheet();
  EXPECT_EQ(Count(1), 2000);
  EXPECT_EQ(Count(3), 8);
  EXPECT_EQ(shop->GetBuyCount(kStarterGift), 1);
  EXPECT_EQ(GiftCards(*game), (std::vector<std::string>{"侦探礼包", "补给箱"}));
  EXPECT_EQ(Text("**/UIShopView/**/lblGold"), "2000");

  UIManager::getInstance().Close<UIShopView>();
  game->AdvanceSeconds(0.5);
  OpenNow<UIShopView>();
  game->AdvanceSeconds(1);
  EXPECT_EQ(GiftCards(*game), (std::vector<std::string>{"侦探礼包", "补给箱"}));
}

TEST_F(ShopViewTest, ACancelledSheetPaysNothingAndLiftsTheCover) {
  BootShop();
  OpenNow<UIShopView>();
  game->AdvanceSeconds(1);
  ASSERT_TRUE(game->Tap("**/ListItems0/UIItemShopGift"));
  game->AdvanceSeconds(0.5);
  EXPECT_EQ(Visible("**/UIShopView/groupLoading"), true) << "covered while the store has the purchase";
  ASSERT_TRUE(game->Tap("**/UIStoreSheet/**/btnCancel"));
  game->AdvanceSeconds(0.5);
  EXPECT_EQ(Visible("**/UIShopView/groupLoading"), false);
  EXPECT_EQ(Visible("**/UIStoreSheet"), false);
  EXPECT_EQ(Count(1), 1000);
  EXPECT_EQ(GiftCards(*game).size(), 3u);
}

}  // namespace
}  // namespace shop_test

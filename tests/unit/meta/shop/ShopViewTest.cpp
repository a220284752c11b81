/*
 * Opens the shop page in the booted game and reads back its cards, prices and cover. Cards are
 * found by node name, which ends in the shop row's id, so the expected lists follow the table in
 * ShopFixture. Purchases go from a tapped card to the store's sheet, which is then paid or
 * cancelled, and the tests check both the profile and the page afterwards.
 */
#include "ShopFixture.h"
#include "meta/shop/UIItemShopGift.h"
#include "meta/shop/UIShopView.h"

#include <gtest/gtest.h>

namespace shop_test {
namespace {

using ShopViewTest = ShopFixture;

// The names of the cards shown in a list, in order.
std::vector<std::string> Cards(platform::GameHarness& game, const char* list) {
  // A list that is not found gives no names, the same as an empty one. Inactive cards are passed
  // over, since a card may be hidden and still be a child of the list.
  std::vector<std::string> names;
  platform::Node* parent = game.Find(std::string("**/") + list);
  if (!parent) return names;
  for (const auto& card : parent->Children())
    if (card->ActiveSelf()) names.push_back(card->Name());
  return names;
}
std::vector<std::string> GiftCards(platform::GameHarness& game) {
  return Cards(game, "ListItems0");
}

TEST_F(ShopViewTest, ListsTheRowsAsCardsInTheirLists) {
  BootShop();
  OpenNow<UIShopView>();
  game->AdvanceSeconds(1);
  EXPECT_EQ(Text("**/UIShopView/**/lblGold"), "1000");
  EXPECT_EQ(GiftCards(*game), (std::vector<std::string>{"UIItemShopGift_1", "UIItemShopGift_2", "UIItemShopGift_4"}));
  EXPECT_EQ(Cards(*game, "ListItems1"), (std::vector<std::string>{"UIItemShop_6", "UIItemShop_5", "UIItemShop_7"}))
      << "table order";
  // Rows 10, 13, 14 and 15, the ones with position 2.
  EXPECT_EQ(Cards(*game, "ListItems2").size(), 4u);
  EXPECT_EQ(Text("**/UIItemShop_6/lblName"), "金币X2800");
  EXPECT_EQ(Text("**/UIItemShop_6/**/lblBuy"), "¥4.99");
  EXPECT_EQ(Text("**/UIItemShop_10/**/lblBuy"), "500");
  EXPECT_EQ(Visible("**/UIItemShop_10/**/picBuyIcon"), true) << "gold rows show the gold icon";
  EXPECT_EQ(Visible("**/UIItemShop_6/**/picBuyIcon"), false);
  // A gift shows its package and its struck-out price.
  EXPECT_EQ(Text("**/UIItemShopGift_1/**/lblOriginalPrice"), "¥4.99");
  EXPECT_EQ(Text("**/UIItemShopGift_1/groupReward/UIItemShopGiftReward/lblNum"), "X1000");
  EXPECT_EQ(Visible("**/UIItemShopGift_4/groupOriginalPrice"), false);
}

TEST_F(ShopViewTest, AGiftLimitedToOneHidesOnceBoughtAndStaysHidden) {
  BootShop();
  OpenNow<UIShopView>();
  game->AdvanceSeconds(1);
  ASSERT_TRUE(game->Tap("**/UIItemShopGift_1"));
  PayOnSheet();
  // The package adds 1000 gold and 5 tips to the 1000 and 3 a new player has.
  EXPECT_EQ(Count(1), 2000);
  EXPECT_EQ(Count(3), 8);
  EXPECT_EQ(shop->GetBuyCount(kStarterGift), 1);
  EXPECT_EQ(GiftCards(*game), (std::vector<std::string>{"UIItemShopGift_2", "UIItemShopGift_4"}));
  EXPECT_EQ(Text("**/UIShopView/**/lblGold"), "2000");

  // Opened a second time to show that the card stays away because of the stored purchase count and
  // not just the state of the first page.
  UIManager::getInstance().Close<UIShopView>();
  game->AdvanceSeconds(0.5);
  OpenNow<UIShopView>();
  game->AdvanceSeconds(1);
  EXPECT_EQ(GiftCards(*game), (std::vector<std::string>{"UIItemShopGift_2", "UIItemShopGift_4"}));
}

TEST_F(ShopViewTest, ACancelledSheetPaysNothingAndLiftsTheCover) {
  BootShop();
  OpenNow<UIShopView>();
  game->AdvanceSeconds(1);
  ASSERT_TRUE(game->Tap("**/UIItemShopGift_1"));
  game->AdvanceSeconds(0.5);
  EXPECT_EQ(Visible("**/UIShopView/groupLoading"), true) << "covered while the store has the purchase";
  EXPECT_EQ(Visible("**/UIShopView/groupLoading/picLoadingPanel"), false) << "the sheet, not the box, shows";
  ASSERT_TRUE(game->Tap("**/UIStoreSheet/**/btnCancel"));
  game->AdvanceSeconds(0.5);
  EXPECT_EQ(Visible("**/UIShopView/groupLoading"), false);
  EXPECT_EQ(Visible("**/UIStoreSheet"), false);
  EXPECT_EQ(Count(1), 1000);
  // All three gifts are still there: a cancelled purchase does not count towards the limit.
  EXPECT_EQ(GiftCards(*game).size(), 3u);
}

}  // namespace
}  // namespace shop_test

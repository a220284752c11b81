// ShopFixture: the story's headless game with the shop's tables (the gifts,
// gold, power and items of the shop as the content sets them), booted through
// GameManager with the shop's stages: the registry holds the shop and power
// controllers, the profile has what a new player has (5 power, 1000 gold, 3
// tips) and purchases go through the local store and its sheet.
#pragma once

#include "StoryFixture.h"
#include "foundation/ControllerCatalog.h"
#include "foundation/GameManager.h"
#include "foundation/GameScenes.h"
#include "meta/power/PowerAddController.h"
#include "meta/shop/Purchaser.h"
#include "meta/shop/ShopInstall.h"
#include "meta/shop/ShopController.h"
#include "meta/store/LocalStore.h"
#include "player/PlayerStages.h"
#include "tables/modules/PackageDataModule.h"
#include "tables/modules/ShopDataModule.h"

#include <functional>
#include <string>
#include <vector>

namespace shop_test {

using story_test::Make;

// Shop row ids, as in the content's table.
inline constexpr int kStarterGift = 1;   // money, limited to 1: 1000 gold and 5 tips
inline constexpr int kSupplyBox = 4;     // gold gift, 600
inline constexpr int kGold500 = 5;       // money, unlimited
inline constexpr int kPowerRow = 10;
inline constexpr int kOneTip = 13;       // 120 gold

struct ShopRow {
  int id, itemId, num, position;
  float sell, original;
  const char* des;
  const char* hot;
  int buyTotal, purchaseType;
  const char* purchaseId;
};

inline std::vector<ShopRow> ContentRows() {
  return {{1, 101, 1, 0, 0.99f, 4.99f, "新手礼包", "限购一次", 1, 1, "detective.gift.starter"},
          {2, 102, 1, 0, 4.99f, 9.99f, "侦探礼包", "超值", 0, 1, "detective.gift.detective"},
          {4, 104, 1, 0, 600, 0, "补给箱", "", 0, 0, ""},
          {6, 1, 2800, 1, 4.99f, 0, "金币", "", 0, 1, "detective.gold.2800"},
          {5, 1, 500, 1, 0.99f, 0, "金币", "", 0, 1, "detective.gold.500"},
          {7, 1, 6000, 1, 9.99f, 0, "金币", "热卖", 0, 1, "detective.gold.6000"},
          {10, 0, 5, 2, 500, 0, "体力", "", 0, 0, ""},
          {13, 3, 1, 2, 120, 0, "放大镜", "", 0, 0, ""},
          {14, 3, 5, 2, 520, 0, "放大镜", "", 0, 0, ""},
          {15, 3, 10, 2, 980, 0, "放大镜", "热卖", 0, 0, ""}};
}

inline void RegisterShopTables(const std::vector<ShopRow>& rows = ContentRows()) {
  DataModuleManger& registry = DataModuleManger::getInstance();
  ItemDataModule::Rows items;
  for (auto [id, name, icon, package] : std::vector<std::tuple<int, const char*, const char*, int>>{
           {0, "体力", "icon_power", 0}, {1, "金币", "icon_gold", 0}, {2, "怀表", "icon_addtime", 30},
           {3, "放大镜", "icon_tip", 0}, {4, "烟雾弹", "icon_mask", 0}, {101, "新手礼包", "icon_gift_starter", 1},
           {102, "侦探礼包", "icon_gift_detective", 2}, {104, "补给箱", "icon_supply", 4}})
    items.push_back(Make<Item_Item>([&](Item_Item& r) {
      r.ID = id;
      r.ItemName = name;
      r.ItemIcon = icon;
      r.ItemSP = package;
      r.ItemType = id >= 100 ? 1 : 0;
    }));
  registry.Register(std::make_shared<ItemDataModule>(items));
  PackageDataModule::Rows packages;
  for (auto [id, what, counts] : std::vector<std::tuple<int, const char*, const char*>>{
           {1, "1,3", "1000,5"}, {2, "1,2", "3000,5"}, {4, "2,3", "2,2"}})
    packages.push_back(Make<Package_Item>([&](Package_Item& r) {
      r.ID = id;
      r.PackageID = what;
      r.PackageNum = counts;
    }));
  registry.Register(std::make_shared<PackageDataModule>(packages));
  ShopDataModule::Rows shop;
  std::vector<std::shared_ptr<Shop_ShopImage>> images;
  for (const ShopRow& row : rows) {
    shop.push_back(Make<Shop_Item>([&](Shop_Item& r) {
      r.ID = row.id;
      r.ItemId = row.itemId;
      r.ItemNum = row.num;
      r.ItemPosition = row.position;
      r.ItemSell = row.sell;
      r.OriginalPrice = row.original;
      r.ItemDes = row.des;
      r.ImageGroup = row.id;
      r.HotText = row.hot;
      r.BuyTotal = row.buyTotal;
      r.PurchaseType = row.purchaseType;
      r.PurchaseID = row.purchaseId;
    }));
    const int id = row.id;
    const int item = row.itemId;
    images.push_back(Make<Shop_ShopImage>([id, item](Shop_ShopImage& r) {
      r.ID = id;
      r.ShopItemIcon = item == 1 ? "icon_gold" : item == 3 ? "icon_tip" : item == 0 ? "icon_power" : "icon_supply";
      r.OriginalPriceBg = "ribbon_red";
      r.BackGround = item >= 100 ? "panel" : "panel_paper";
    }));
  }
  registry.Register(std::make_shared<ShopDataModule>(shop, images));
}

class ShopFixture : public story_test::StoryFixture {
 protected:
  void SetUp() override {
    StoryFixture::SetUp();
    RegisterShopTables();
    GameManager::ClearStages();
    ControllerCatalog::Game().Clear();
    ShopController::Hooks = {};
    ShopInstall::ClearHooks();
    // A profile that reads the shop's item table (gifts open into their packages).
    player = std::make_unique<PlayerInfo>(1001, 1, "小林");
    PlayerStages::UsePlayerInfo(player.get());
    player->AddRes(0, 5, false);
    player->AddRes(1, 1000, false);
    player->AddRes(3, 3, false);
    player->Hooks.ShowItemBox.Set([this](const ReceivedItemBox& box) { boxes.push_back(box.info); });
  }
  void TearDown() override {
    ShopInstall::Release();
    StoryFixture::TearDown();
    ShopController::Hooks = {};
    ShopInstall::ClearHooks();
    GameManager::ClearStages();
    ControllerCatalog::Game().Clear();
  }

  // Boots the game with the shop's stages and a new player's profile.
  void BootShop(bool fakeText = true) {
    Boot(fakeText);
    platform::Engine& engine = game->GetEngine();
    ShopInstall::RegisterTypes(engine);
    ShopInstall::Wire();
    if (beforeBoot) beforeBoot(engine);
    // The manager beside the fixture's interface root; its Awake starts the boot.
    engine.Scenes().ActiveScene()->CreateRoot("GameManager")->AddComponent<GameManager>();
    ASSERT_NE(GameManager::Instance(), nullptr);
    game->AdvanceSeconds(1);
    ASSERT_TRUE(GameManager::Instance()->IsInit());
    profile = PlayerStages::GetPlayerInfo();
    shop = ShopController::Current();
    power = PowerAddController::Current();
    ASSERT_TRUE(profile && shop && power);
    ASSERT_TRUE(Purchaser::Instance().IsInitialized());
  }

  void SetGold(int gold) { SetCount(1, gold); }
  void SetPower(int points) { SetCount(0, points); }
  void SetCount(int item, int count) {
    const int now = profile->GetResNum(item);
    if (count > now) profile->AddRes(item, count - now, false);
    if (count < now) profile->CostRes(item, now - count);
  }
  int Count(int item) const { return profile->GetResNum(item); }
  std::shared_ptr<ShopDataItem> Row(int id) const { return shop->GetShopItem(id); }
  // The pay button of the store's sheet, once it is up.
  void PayOnSheet() {
    game->AdvanceSeconds(0.5);
    ASSERT_EQ(Visible("**/UIStoreSheet"), true);
    ASSERT_TRUE(game->Tap("**/UIStoreSheet/**/btnPay"));
    game->AdvanceSeconds(LocalStore::kProcessingSeconds + 0.5);
  }

  // Runs once the engine exists, before the boot (stored documents, say).
  std::function<void(platform::Engine&)> beforeBoot;
  PlayerInfo* profile = nullptr;
  ShopController* shop = nullptr;
  PowerAddController* power = nullptr;
  std::vector<std::string> boxes;
};

}  // namespace shop_test

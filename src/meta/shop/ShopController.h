// ShopController: every purchase of the game. It asks for confirmation, takes
// the gold or hands a money row to the Purchaser, pays the item out and
// counts how often each Shop row was bought (saved as "dicBuyCount"), so that
// rows with a limit (BuyTotal) run out. The shop's cards, the battle's tip
// button and the power box all buy through it.
//
//   auto* shop = registry.GetController<ShopController>();
//   shop->BuyItem(13, [](bool bought) { ... });           // "购买放大镜", "是否花费120金币购买放大镜"
//   shop->ShowNoGoldTip(20);                              // offers the smallest gold row of at least 20
//   int row = shop->GetShopItemId(GameItemType::ItemTip, 1);   // the first row selling >= 1 tip
//
// A gold row shows a yes/no box with the item; on yes PayWithGold either buys
// (gold 150, price 120: 30 gold left, the item with its box, count 1) or, short
// of gold, opens the gold offer for what is missing (a gold row sold for money
// goes to the store's sheet with the tip "金币数量不足"). A money row goes straight
// to the store's sheet; the store's success pays it out (SendReward) before the
// caller hears true. Nothing is bought while matchmaking searches: the tip
// "当前正在匹配中···" is all.
#pragma once

#include "foundation/ControllerBase.h"
#include "foundation/GameItemType.h"
#include "foundation/Hook.h"
#include "foundation/SaveControllerAttribute.h"
#include "platform/engine/RoutineScope.h"
#include "platform/json/JsonMembers.h"
#include "platform/routine/Task.h"

#include <tsl/ordered_map.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ItemDataItem;
class ItemDataModule;
class PlayerInfo;
class ShopDataItem;
class ShopDataModule;

class ShopController : public ControllerBase {
 public:
  static constexpr SaveControllerAttribute SaveMark{"ShopController"};

  struct ShopHooks {
    // MatchingManager.IsMatching; empty: never matching.
    Hook<bool()> IsMatching;
  };
  static inline ShopHooks Hooks;

  using BuyCallBack = std::function<void(bool)>;

  ShopController();

  // The registry's instance, or nullptr before the registry exists.
  static ShopController* Current();

  void BuyItem(std::shared_ptr<ShopDataItem> shopDataItem, std::shared_ptr<ItemDataItem> itemDataItem,
               std::string title, std::string info, std::string btnYesText, BuyCallBack callBack);
  // The same with the standard texts ("购买" + name, "是否花费{0}{1}购买{2}", "确定").
  void BuyItem(int shopId, BuyCallBack callBack);
  void ShowNoGoldTip(int num);
  void SendReward(const ShopDataItem& shopDataItem, bool isRestore);
  // What the yes button of a gold row's box does: true when bought.
  bool PayWithGold(const ShopDataItem& shopDataItem);

  int GetBuyCount(int id) const;
  // A limited row (BuyTotal > 0) bought that often: its card no longer shows.
  bool IsSoldOut(const ShopDataItem& shopDataItem) const;
  std::shared_ptr<ShopDataItem> GetNeedShopItem(int num) const;
  int GetShopItemId(GameItemType gameItemType, int count) const;
  std::shared_ptr<ShopDataItem> GetShopItem(int id) const;
  std::shared_ptr<ItemDataItem> GetItem(int itemId) const;
  const std::shared_ptr<ShopDataItem>& ItemPower() const { return itemPower; }
  const std::vector<std::shared_ptr<ShopDataItem>>& ShopDataItems() const { return _shopDataItems; }

  std::shared_ptr<ShopDataModule> _shopDataModule;
  std::vector<std::shared_ptr<ShopDataItem>> _shopDataItems;
  std::vector<std::shared_ptr<ShopDataItem>> listGold;
  std::shared_ptr<ShopDataItem> itemPower;
  std::shared_ptr<ItemDataModule> _itemDataModule;
  tsl::ordered_map<int, int> dicBuyCount;

  // Counts of rows the shop does not have, negative ones and ones beyond a
  // limited row's total: dropped or their bound.
  std::string MendRestored() override;

  GAME_JSON_MEMBERS(ShopController, dicBuyCount)

 private:
  platform::Task<void> YieldBuyItem(std::shared_ptr<ShopDataItem> shopDataItem,
                                    std::shared_ptr<ItemDataItem> itemDataItem, std::string title,
                                    std::string info, std::string btnYesText, BuyCallBack callBack);
  static PlayerInfo* Player();

  platform::RoutineScope routines;  // the last member: stopped first
};

/*
 * Sells the Shop table's rows for gold or through the store, and keeps in dicBuyCount how often
 * each row was bought. Both BuyItem forms lead to YieldBuyItem, which hands a money row to
 * Purchaser and shows a confirming box for a gold row. Gold rows are settled in PayWithGold; money
 * rows come back through SendReward, from the buyer's callback or as a restore. When gold runs
 * short, ShowNoGoldTip starts a new purchase for a row that sells gold.
 */
#include "meta/shop/ShopController.h"

#include "foundation/GameConfig.h"
#include "foundation/ControllerManager.h"
#include "foundation/SavePoints.h"
#include "foundation/ResourcesManager.h"
#include "meta/shop/Purchaser.h"
#include "meta/shop/ShopText.h"
#include "platform/core/Log.h"
#include "player/PlayerInfo.h"
#include "player/PlayerStages.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/ItemDataModule.h"
#include "tables/modules/ShopDataModule.h"
#include "ui/PopupBoxManager.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

namespace {

constexpr int kGold = static_cast<int>(GameItemType::Gold);
constexpr int kMoney = 1;

}  // namespace

ShopController::ShopController()
    : _shopDataModule(DataModuleManger::getInstance().GetDataModule<ShopDataModule>()),
      _itemDataModule(DataModuleManger::getInstance().GetDataModule<ItemDataModule>()) {
  if (_shopDataModule) _shopDataItems = _shopDataModule->listData;
  for (const auto& row : _shopDataItems) {
    // With several Power rows, the last one in table order stays in itemPower.
    if (row->DataTemp->ItemId == static_cast<int>(GameItemType::Power)) itemPower = row;
    if (row->DataTemp->ItemId == kGold) listGold.push_back(row);
  }
  // GetNeedShopItem relies on this ascending order to find the smallest sufficient pack. Packs of
  // equal size keep their table order.
  std::stable_sort(listGold.begin(), listGold.end(),
                   [](const auto& a, const auto& b) { return a->DataTemp->ItemNum < b->DataTemp->ItemNum; });
}

ShopController* ShopController::Current() {
  ControllerManager* registry = ControllerManager::Game();
  return registry ? registry->GetController<ShopController>() : nullptr;
}

PlayerInfo* ShopController::Player() {
  return PlayerStages::GetPlayerInfo();
}

std::shared_ptr<ShopDataItem> ShopController::GetShopItem(int id) const {
  return _shopDataModule ? _shopDataModule->GetData(id) : nullptr;
}

std::shared_ptr<ItemDataItem> ShopController::GetItem(int itemId) const {
  return _itemDataModule ? _itemDataModule->GetData(itemId) : nullptr;
}

int ShopController::GetBuyCount(int id) const {
  auto found = dicBuyCount.find(id);
  return found == dicBuyCount.end() ? 0 : found->second;
}

bool ShopController::IsSoldOut(const ShopDataItem& shopDataItem) const {
  const int limit = shopDataItem.DataTemp->BuyTotal;
  // A BuyTotal of 0 or less means no limit, so such a row is never sold out.
  return limit > 0 && GetBuyCount(shopDataItem.DataTemp->ID) >= limit;
}

std::shared_ptr<ShopDataItem> ShopController::GetNeedShopItem(int num) const {
  // With packs of 100, 500 and 1000, a need of 350 picks 500. A need of 2000 is beyond them all
  // and gets the largest, 1000.
  for (const auto& row : listGold)
    if (row->DataTemp->ItemNum >= num) return row;
  return listGold.empty() ? nullptr : listGold.back();
}

int ShopController::GetShopItemId(GameItemType gameItemType, int count) const {
  std::shared_ptr<ShopDataItem> last;
  for (const auto& row : _shopDataItems) {
    if (row->DataTemp->ItemId != static_cast<int>(gameItemType)) continue;
    // Takes the first sufficient row in table order, which need not be the smallest: with rows of
    // 1000 and then 200, a count of 150 gives the row of 1000. If none suffices, the last row of
    // that type is used, and -1 means the type is not sold.
    if (row->DataTemp->ItemNum >= count) return row->DataTemp->ID;
    last = row;
  }
  return last ? last->DataTemp->ID : -1;
}

void ShopController::BuyItem(int shopId, BuyCallBack callBack) {
  std::shared_ptr<ShopDataItem> row = GetShopItem(shopId);
  if (!row) {
    platform::Log::Error("ShopController: no Shop row {}", shopId);
    return;
  }
  std::shared_ptr<ItemDataItem> item = GetItem(row->DataTemp->ItemId);
  // A row whose item is not in the item table is named by its own description.
  const std::string name = item ? item->DataTemp->ItemName.str() : row->DataTemp->ItemDes.str();
  const bool money = row->DataTemp->PurchaseType == kMoney;
  std::string info =
      "是否花费" +
      (money ? ShopText::MoneyLabel(row->DataTemp->ItemSell,
                                    Purchaser::Instance().LocalizedPrice(row->DataTemp->PurchaseID.str()))
             : ShopText::Price(row->DataTemp->ItemSell) + "金币") +
      "购买" + name;
  BuyItem(row, item, "购买" + name, std::move(info), "确定", std::move(callBack));
}

void ShopController::BuyItem(std::shared_ptr<ShopDataItem> shopDataItem, std::shared_ptr<ItemDataItem> itemDataItem,
                             std::string title, std::string info, std::string btnYesText, BuyCallBack callBack) {
  if (!shopDataItem) return;
  if (Hooks.IsMatching && Hooks.IsMatching()) {
    PopupBoxManager::ShowTip("当前正在匹配中···");
    return;
  }
  // The arguments are moved into the coroutine, which owns them across its wait for the atlas.
  routines.Start(YieldBuyItem(std::move(shopDataItem), std::move(itemDataItem), std::move(title), std::move(info),
                              std::move(btnYesText), std::move(callBack)),
                 "ShopController.BuyItem");
}

platform::Task<void> ShopController::YieldBuyItem(std::shared_ptr<ShopDataItem> shopDataItem,
                                                  std::shared_ptr<ItemDataItem> itemDataItem, std::string title,
                                                  std::string info, std::string btnYesText,
                                                  BuyCallBack callBack) {
  platform::SpriteAtlasRef atlas;
  try {
    atlas = co_await ResourcesManager::GetSpriteAtlas(GameConfig::AtlasGameItem);
  } catch (const std::exception& error) {
    platform::Log::Warning("ShopController: no {} ({}); the box goes without its icon", GameConfig::AtlasGameItem,
                           error.what());
  }
  if (shopDataItem->DataTemp->PurchaseType == kMoney) {
    // The store's answer comes after this coroutine has ended, so the row and the callback are
    // captured by value. callBack hears of a success here; on the gold path below it is told of
    // both outcomes.
    Purchaser::Instance().BuyProductID(shopDataItem->DataTemp->PurchaseID.str(),
                                       [this, shopDataItem, callBack](bool isSuccess) {
                                         if (!isSuccess) return;
                                         SendReward(*shopDataItem, false);
                                         if (callBack) callBack(true);
                                       });
    co_return;
  }
  PopupBoxData data;
  data.PopupBoxType = PopupBoxType::YesOrNo;
  data.title = std::move(title);
  data.info = std::move(info);
  data.num = shopDataItem->DataTemp->ItemNum;
  if (atlas && itemDataItem) data.icon = atlas->GetSprite(itemDataItem->DataTemp->ItemIcon);
  data.btnYesText = std::move(btnYesText);
  // Payment waits for the yes button, so the balance is read at that moment and not when the box
  // was opened.
  data.btnYesEvent = [this, shopDataItem, callBack] {
    const bool result = PayWithGold(*shopDataItem);
    if (callBack) callBack(result);
  };
  PopupBoxManager::Show(std::move(data));
}

bool ShopController::PayWithGold(const ShopDataItem& shopDataItem) {
  PlayerInfo* player = Player();
  if (!player) return false;
  const Shop_Item& row = *shopDataItem.DataTemp;
  const int gold = player->GetResNum(kGold);
  const int price = static_cast<int>(row.ItemSell);
  // Gold is taken before the item is given, and a refusal by CostRes also ends in the tip below.
  if (row.ItemSell <= static_cast<float>(gold) && player->CostRes(kGold, price)) {
    player->AddRes(row.ItemId, row.ItemNum, true);
    dicBuyCount[row.ID] += 1;
    SavePoints::SavePoint("a purchase with gold");
    return true;
  }
  // The shortfall picks the pack: a price of 600 with 250 gold asks for 350.
  ShowNoGoldTip(static_cast<int>(row.ItemSell - static_cast<float>(gold)));
  return false;
}

void ShopController::ShowNoGoldTip(int num) {
  std::shared_ptr<ShopDataItem> row = GetNeedShopItem(num);
  if (!row) return;
  // A money row goes straight to the store's sheet, without the box: say why it comes.
  if (row->DataTemp->PurchaseType == kMoney) PopupBoxManager::ShowTip("金币数量不足");
  BuyItem(row, GetItem(row->DataTemp->ItemId), "金币数量不足", "是否获取更多金币？", "确定", nullptr);
}

void ShopController::SendReward(const ShopDataItem& shopDataItem, bool isRestore) {
  const Shop_Item& row = *shopDataItem.DataTemp;
  PlayerInfo* player = Player();
  if (row.BuyTotal >= 1) {
    // A limited row can be reported again as a restore. With BuyTotal 1 and a count of 1 already
    // saved, the repeat pays nothing.
    if (GetBuyCount(row.ID) >= row.BuyTotal) return;
    if (player) player->AddRes(row.ItemId, row.ItemNum, !isRestore);
  } else if (player) {
    player->AddRes(row.ItemId, row.ItemNum, true);
  }
  // Counted here but not saved: Purchaser::Deliver saves after this returns, on the buyer's path
  // and on the restore path alike.
  dicBuyCount[row.ID] += 1;
}

std::string ShopController::MendRestored() {
  std::string mended;
  auto note = [&mended](const std::string& what) { mended += (mended.empty() ? "" : ", ") + what; };
  // Without the table each lookup would fail and the loop would drop the whole purchase history,
  // so the counts are left as they are.
  if (!_shopDataModule) return mended;
  for (auto it = dicBuyCount.begin(); it != dicBuyCount.end();) {
    std::shared_ptr<ShopDataItem> row = GetShopItem(it->first);
    if (!row) {
      note(fmt::format("bought {} times a row {} the shop does not have, dropped", it->second, it->first));
      // erase returns the next entry, so the loop goes on without the increment at its end.
      it = dicBuyCount.erase(it);
      continue;
    }
    // A limited row is bought up to its total; any row one more time at most
    // than the int range can count.
    const int total = row->DataTemp->BuyTotal;
    // With BuyTotal 1 a count of 3 is read as 1, which leaves the row sold out; a count of -2 is
    // read as 0. For an unlimited row, stopping one below the int maximum leaves room for the next
    // += 1.
    const int most = total > 0 ? total : std::numeric_limits<int>::max() - 1;
    if (it->second < 0 || it->second > most) {
      const int bound = it->second < 0 ? 0 : most;
      note(fmt::format("row {} bought {} times, read as {}", it->first, it->second, bound));
      it.value() = bound;
    }
    ++it;
  }
  return mended;
}

/*
 * The common part of a shop card, from table row to purchase. RefreshUI stores the row and its
 * controller, loads the pictures, shows price and badge, then lets the derived card fill in the
 * rest through RefreshContent. ShowPrice also runs alone whenever the player's gold changes while
 * the card is enabled. A tap hands the stored row to ShopController, and the answer may hide the
 * card. Because a refresh waits several times, the card can be destroyed in between, which is why
 * a Ref to itself is checked after the waits.
 */
#include "meta/shop/UIItemShopBase.h"

#include "foundation/EventManager.h"
#include "foundation/GameConfig.h"
#include "foundation/GameItemType.h"
#include "foundation/GameTool.h"
#include "foundation/ResourcesManager.h"
#include "meta/shop/Purchaser.h"
#include "meta/shop/ShopController.h"
#include "meta/shop/ShopText.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/routine/Waits.h"
#include "platform/scene/RectTransform.h"
#include "player/PlayerInfo.h"
#include "player/PlayerStages.h"
#include "tables/modules/ItemDataModule.h"
#include "tables/modules/ShopDataModule.h"

#include <exception>
#include <utility>

namespace {

constexpr int kGold = static_cast<int>(GameItemType::Gold);
// The PurchaseType of a row sold for money. Other values are handled as gold prices.
constexpr int kMoney = 1;

}  // namespace

// Pairs fields with child names only. The pointers stay null until Awake applies the binder, so
// nothing here may use them.
UIItemShopBase::UIItemShopBase() {
  Bind(lblName, "lblName");
  Bind(picItemIcon, "picItemIcon");
  Bind(lblBuy, "lblBuy");
  Bind(picBuyIcon, "picBuyIcon");
  Bind(groupHot, "groupHot");
  Bind(lblHotText, "lblHotText");
  Bind(groupLoading, "groupLoading");
}

// CardName is virtual and must not be called from the base constructor, where the derived class
// does not exist yet; here it gives the real card's name.
void UIItemShopBase::Awake() {
  binder_.Apply(ChildBinder::Collect(*GetNode()), CardName());
  picBackGround = GetNode()->GetComponent<platform::Image>();
  btnBuy = GetNode()->GetComponent<platform::Button>();
  GameTool::SetBtnFunc(btnBuy, [this] { OnBuy(); });
}

void UIItemShopBase::OnEnable() {
  EventManager::ActionOnResNumChanged.Add(GameAction<int, int>::Bind(this, &UIItemShopBase::OnResNumChanged));
}

// Remove gets a newly bound action, so object and method must be the same as in OnEnable for the
// two to match.
void UIItemShopBase::OnDisable() {
  EventManager::ActionOnResNumChanged.Remove(GameAction<int, int>::Bind(this, &UIItemShopBase::OnResNumChanged));
}

// Stops the running refresh first. Two of them would take turns at their waits and could leave one
// row's picture beside another row's price.
void UIItemShopBase::StartRefresh(std::shared_ptr<ShopDataItem> row, ShopController* controller) {
  refresh_.Stop();
  refresh_ = routines_.Start(RefreshUI(std::move(row), controller), "UIItemShopBase.RefreshUI");
}

platform::Task<void> UIItemShopBase::RefreshUI(std::shared_ptr<ShopDataItem> row, ShopController* controller) {
  platform::Ref<UIItemShopBase> self = this;
  _shopDataItem = std::move(row);
  _shopController = controller;
  if (!_shopDataItem || !_shopController) co_return;
  // Named after its row, so guides and scripts can point at one card.
  GetNode()->SetName(std::string(CardName()) + "_" + std::to_string(_shopDataItem->DataTemp->ID));
  _itemDataItem = _shopController->GetItem(_shopDataItem->DataTemp->ItemId);
  if (!picItemIcon) co_return;
  // Remembered for the whole run, since isFirst is cleared only at the very end. A first refresh
  // that is stopped halfway leaves it true, and the next one finishes the job and lifts the cover.
  const bool first = isFirst;
  if (first && groupLoading) groupLoading->SetActive(true);
  const Shop_Item& shop = *_shopDataItem->DataTemp;
  _shopImage = _shopController->_shopDataModule ? _shopController->_shopDataModule->GetShopImage(shop.ImageGroup)
                                                : nullptr;
  // A failed picture costs only the picture: the warning is logged and the refresh goes on to the
  // price, the badge and the lifting of the cover.
  try {
    platform::SpriteAtlasRef shopAtlas = co_await ResourcesManager::GetSpriteAtlas(GameConfig::AtlasShop);
    platform::SpriteAtlasRef itemAtlas = co_await ResourcesManager::GetSpriteAtlas(GameConfig::AtlasGameItem);
    if (!self) co_return;
    if (_shopImage) {
      picItemIcon->SetSprite(itemAtlas->GetSprite(_shopImage->DataTemp->ShopItemIcon));
      if (picBackGround) picBackGround->SetSprite(shopAtlas->GetSprite(_shopImage->DataTemp->BackGround));
    }
  } catch (const std::exception& error) {
    platform::Log::Warning("{}: the pictures of Shop row {} did not load: {}", CardName(), shop.ID, error.what());
  }
  // Checked again because a failed load arrives here through the catch, past the check inside the
  // try.
  if (!self) co_return;
  ShowPrice();
  if (picBuyIcon) picBuyIcon->GetNode()->SetActive(shop.PurchaseType != kMoney);
  if (lblBuy) {
    // A money price has no gold icon before it: it takes the plate's middle.
    platform::RectTransform& price = lblBuy->Transform();
    // Read once, before the label is first moved. With a template x of 20, a money row moves the
    // label to 0 and a later gold row on the same card puts it back to 20; reading it anew would
    // find 0.
    if (!goldPriceX_) goldPriceX_ = price.AnchoredPosition().x;
    price.SetAnchoredPosition({shop.PurchaseType == kMoney ? 0.f : *goldPriceX_, price.AnchoredPosition().y});
  }
  if (groupHot) groupHot->SetActive(!shop.HotText.empty());
  if (lblHotText) lblHotText->SetText(shop.HotText.str());
  co_await RefreshContent();
  if (!first || !self) co_return;
  // Each card draws its own wait, so the covers of a freshly opened page do not all lift at once.
  co_await platform::WaitForRealMilliseconds(platform::Random::Range(100, 500));
  if (!self) co_return;
  if (groupLoading) groupLoading->SetActive(false);
  isFirst = false;
}

// Shared by the button and the confirm text, so both name the same price.
std::string UIItemShopBase::MoneyPrice(const Shop_Item& shop) {
  return ShopText::MoneyLabel(shop.ItemSell, Purchaser::Instance().LocalizedPrice(shop.PurchaseID.str()));
}

// The gold event can arrive as soon as the card is enabled, before a refresh has given it a row,
// hence the first check.
void UIItemShopBase::ShowPrice() {
  if (!_shopDataItem || !lblBuy) return;
  const Shop_Item& shop = *_shopDataItem->DataTemp;
  if (shop.PurchaseType == kMoney) {
    lblBuy->SetText(MoneyPrice(shop));
    return;
  }
  PlayerInfo* player = PlayerStages::GetPlayerInfo();
  canBuy = player && shop.ItemSell <= static_cast<float>(player->GetResNum(kGold));
  lblBuy->SetText(ShopText::Price(shop.ItemSell));
}

// The new amount is ignored because ShowPrice asks the player itself; changes of other items do
// not touch the price.
void UIItemShopBase::OnResNumChanged(int itemId, int /*num*/) {
  if (itemId == kGold) ShowPrice();
}

// Builds the question from the row: 120 gold for 放大镜 gives "是否花费120金币购买放大镜？", while a money row
// puts its price string in place of the number and "金币".
void UIItemShopBase::OnBuy() {
  if (!_shopDataItem || !_shopController) return;
  const Shop_Item& shop = *_shopDataItem->DataTemp;
  const bool money = shop.PurchaseType == kMoney;
  std::string info = "是否花费" + (money ? MoneyPrice(shop) : ShopText::Price(shop.ItemSell) + "金币") +
                     "购买" + shop.ItemDes + "？";
  platform::Ref<UIItemShopBase> self = this;
  // The answer may come long after the tap, when the card is gone, so the callback holds a Ref and
  // not a bare this. A row limited to one purchase hides its card after the first; an unlimited
  // row keeps it.
  _shopController->BuyItem(_shopDataItem, _itemDataItem, "购买确认", std::move(info), "购买", [self](bool bought) {
    if (!bought || !self || !self->_shopDataItem || !self->_shopController) return;
    if (self->_shopController->IsSoldOut(*self->_shopDataItem)) self->GetNode()->SetActive(false);
  });
}

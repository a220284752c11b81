/*
 * Lays out the shop page and keeps its gold label current. Each Open restarts one routine that
 * hides the old cards, loads the two card templates and then walks the controller's rows, dealing
 * a card to each row that has a place. Cards live on in two pools, one for gifts and one shared by
 * the gold and item lists, and NextCard takes from them before making new ones. Leaving the page
 * stops the routine, and the next Open starts the layout from the beginning.
 */
#include "meta/shop/UIShopView.h"

#include "foundation/EventManager.h"
#include "foundation/GameItemType.h"
#include "foundation/ResourcesManager.h"
#include "meta/shop/ShopController.h"
#include "meta/shop/UIItemShop.h"
#include "meta/shop/UIItemShopGift.h"
#include "platform/core/Log.h"
#include "platform/ui/LayoutRebuilder.h"
#include "player/PlayerInfo.h"
#include "player/PlayerStages.h"
#include "tables/modules/ShopDataModule.h"

#include <exception>
#include <string>

namespace {

constexpr int kGold = static_cast<int>(GameItemType::Gold);

}  // namespace

UIShopView::UIShopView() {
  for (size_t i = 0; i < listItems.size(); ++i) Bind(listItems[i], "ListItems" + std::to_string(i));
  Bind(content, "Content");
  Bind(lblGold, "lblGold");
  Bind(groupLoading, "groupLoading");
}

// The controller may still be null here; Open asks for it again.
void UIShopView::InitView() {
  UIBase::InitView();
  _shopController = ShopController::Current();
  ShowGroupLoading(false);
}

void UIShopView::OnActive() {
  EventManager::ActionOnResNumChanged.Add(GameAction<int, int>::Bind(this, &UIShopView::OnResNumChanged));
}

void UIShopView::OnDisActive() {
  EventManager::ActionOnResNumChanged.Remove(GameAction<int, int>::Bind(this, &UIShopView::OnResNumChanged));
  refresh_.Stop();
}

// num is shown as the new total, not added to the old one.
void UIShopView::OnResNumChanged(int itemId, int num) {
  if (itemId == kGold && lblGold) lblGold->SetText(std::to_string(num));
}

// Sets the box along with the cover: ShowLoadingBox(false) may have hidden it during an earlier
// purchase, and the next cover would otherwise come up without it.
void UIShopView::ShowGroupLoading(bool isShow) {
  if (groupLoading) groupLoading->SetActive(isShow);
  ShowLoadingBox(isShow);
}

void UIShopView::ShowLoadingBox(bool isShow) {
  if (platform::Node* box = groupLoading ? groupLoading->Find("picLoadingPanel") : nullptr) box->SetActive(isShow);
}

void UIShopView::Open(const UIValues& /*values*/) {
  if (!_shopController) _shopController = ShopController::Current();
  PlayerInfo* player = PlayerStages::GetPlayerInfo();
  // The gold event reports only changes made while the page is active, so the starting amount is
  // read here.
  if (lblGold) lblGold->SetText(std::to_string(player ? player->GetResNum(kGold) : 0));
  refresh_.Stop();
  refresh_ = routines_.Start(YieldRefreshList(), "UIShopView.RefreshList");
}

// Deals the next card of a pool; used counts the cards already dealt in this layout. Destroyed
// cards at that place are erased so that later ones move up: with A, a dead Ref and C in the pool
// and used at 1, the dead one goes, C is dealt and used becomes 2. If no card can be made, the
// result is null and used stays.
template <typename Card>
Card* UIShopView::NextCard(std::vector<platform::Ref<Card>>& cards, size_t& used, const PrefabRef& prefab,
                           platform::Node* list) {
  while (used < cards.size() && !cards[used]) cards.erase(cards.begin() + static_cast<long>(used));
  Card* card = used < cards.size() ? cards[used].Get() : nullptr;
  if (!card) {
    card = ResourcesManager::Instantiate<Card>(prefab, list);
    if (!card) return nullptr;
    cards.push_back(card);
  } else if (card->GetNode()->Parent() != list) {
    // Gold and item cards share a pool, so a card that last stood in ListItems1 may now be needed
    // in ListItems2.
    card->GetNode()->SetParent(list, false);
  }
  ++used;
  // Every reused card was hidden at the start of the layout, and may have hidden itself before
  // that when its row sold out.
  card->GetNode()->SetActive(true);
  return card;
}

platform::Task<void> UIShopView::YieldRefreshList() {
  platform::Ref<UIShopView> self = this;
  // Hides all cards first, so those left over when fewer rows are shown than last time stay out of
  // sight.
  for (auto& card : listItemShop)
    if (card) card->GetNode()->SetActive(false);
  for (auto& card : listItemShopGift)
    if (card) card->GetNode()->SetActive(false);
  if (!_shopController) co_return;
  PrefabRef itemPrefab;
  PrefabRef giftPrefab;
  try {
    itemPrefab = co_await ResourcesManager::GetViewTran(UIItemShop::ClassName, false);
    giftPrefab = co_await ResourcesManager::GetViewTran(UIItemShopGift::ClassName, false);
  } catch (const std::exception& error) {
    platform::Log::Error("UIShopView: the card templates did not load: {}", error.what());
    co_return;
  }
  // The page may have been destroyed while the templates loaded. The loop below does not wait
  // anywhere, so one check is enough.
  if (!self) co_return;
  size_t items = 0;
  size_t gifts = 0;
  for (const auto& row : _shopController->ShopDataItems()) {
    const int position = row->DataTemp->ItemPosition;
    // Stays null for a position outside the three lists, such as -1 or 3, and when no card could
    // be made; the row is then skipped.
    UIItemShopBase* card = nullptr;
    if (position == 0) {
      if (_shopController->IsSoldOut(*row)) continue;
      card = NextCard(listItemShopGift, gifts, giftPrefab, listItems[0]);
    } else if (position > 0 && position < static_cast<int>(listItems.size())) {
      card = NextCard(listItemShop, items, itemPrefab, listItems[position]);
    }
    if (!card) continue;
    // Not awaited: the card loads its pictures in its own routine, so a slow picture holds up
    // neither the next card nor the layout pass below.
    card->StartRefresh(row, _shopController);
    if (content) platform::LayoutRebuilder::Run(*content);
  }
}

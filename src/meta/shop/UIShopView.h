// UIShopView: the shop page of the main view's 商店 tab. Three lists of cards
// in one scroll: gifts (ListItems0), gold (ListItems1) and items
// (ListItems2), as the Shop rows' ItemPosition says, and the player's gold.
//
//   UIShopView* shop = co_await UIManager::getInstance().Open<UIShopView>();
//   shop->ShowGroupLoading(true);     // while a money purchase is with the store
//
// Each opening lays the cards out again in table order, reusing the cards made
// before; a gift whose limit has been reached gets no card.
#pragma once

#include "foundation/PrefabRef.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/routine/TaskHandle.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"
#include "ui/UIBase.h"

#include <array>
#include <vector>

class ShopController;
class UIItemShop;
class UIItemShopGift;

class UIShopView : public UIBase {
 public:
  static constexpr const char* ClassName = "UIShopView";

  UIShopView();

  void InitView() override;
  void Open(const UIValues& values) override;
  void OnActive() override;
  void OnDisActive() override;

  void ShowGroupLoading(bool isShow);
  // Only the "正在连接商店…" box of the cover: it goes when the store's sheet
  // comes up over it, while the cover still keeps taps from the shop.
  void ShowLoadingBox(bool isShow);

  std::array<platform::Node*, 3> listItems{};
  platform::Node* content = nullptr;
  platform::Text* lblGold = nullptr;
  platform::Node* groupLoading = nullptr;
  ShopController* _shopController = nullptr;
  std::vector<platform::Ref<UIItemShopGift>> listItemShopGift;
  std::vector<platform::Ref<UIItemShop>> listItemShop;

 private:
  platform::Task<void> YieldRefreshList();
  template <typename Card>
  Card* NextCard(std::vector<platform::Ref<Card>>& cards, size_t& used, const PrefabRef& prefab,
                 platform::Node* list);
  void OnResNumChanged(int itemId, int num);

  platform::TaskHandle refresh_;
  platform::RoutineScope routines_;  // the last member: stopped first
};

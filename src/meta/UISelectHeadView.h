// UISelectHeadView: the head selection. One item per row of the head table,
// in table order; the picked head is confirmed with btnSelect, which is
// usable only for a picked head that is not the equipped one.
//
//   co_await UIManager::getInstance().Open<UISelectHeadView>();
//   // tap an item, then btnSelect: PlayerInfo::ChangeHead(id), the view closes
#pragma once

#include "foundation/EventManager.h"
#include "meta/UISelectHeadItem.h"
#include "platform/routine/Task.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "ui/UIBase.h"

#include <memory>
#include <vector>

class UISelectHeadView : public UIBase {
 public:
  static constexpr const char* ClassName = "UISelectHeadView";

  UISelectHeadView() {
    Bind(List, "List");
    Bind(btnSelect, "btnSelect");
    Bind(btnClose, "btnClose");
    Bind(_scrollRect, "scrollHead");
  }

  void InitView() override;
  void Open(const UIValues& values) override;
  void OnActive() override;
  void OnDisActive() override;
  void RefreshSelectButton();

  platform::Node* List = nullptr;
  platform::Button* btnSelect = nullptr;
  platform::Button* btnClose = nullptr;
  platform::ScrollRect* _scrollRect = nullptr;
  std::vector<platform::Ref<UISelectHeadItem>> listItem;
  std::shared_ptr<HeadDataItem> selectHeadDataItem;

 private:
  platform::Task<void> YieldFill();
  GameEventListener onSelect_;
};

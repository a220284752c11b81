// UISelectHeadView: the head selection. One item per row of the head table,
// in table order; the picked head is confirmed with btnSelect, which is
// usable only for a picked head that is not the equipped one. A locked head
// says how it unlocks on its badge and on btnSelect ("500金币解锁",
// "看视频解锁"), which unlocks it that way and puts it on.
//
//   co_await UIManager::getInstance().Open<UISelectHeadView>();
//   // tap an item, then btnSelect: PlayerInfo::ChangeHead(id), the view closes
#pragma once

#include "foundation/EventManager.h"
#include "meta/home/UISelectHeadItem.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/UIBase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UISelectHeadView : public UIBase {
 public:
  static constexpr const char* ClassName = "UISelectHeadView";

  UISelectHeadView() {
    Bind(List, "List");
    Bind(btnSelect, "btnSelect");
    Bind(lblSelect, "lblSelect");
    Bind(btnClose, "btnClose");
    Bind(_scrollRect, "scrollHead");
  }

  void InitView() override;
  void Open(const UIValues& values) override;
  void OnActive() override;
  void OnDisActive() override;
  void RefreshSelectButton();
  // What btnSelect says for a head: "使用", or how a locked one unlocks.
  static std::string SelectText(const Head_Item& head, bool unlocked);

  platform::Node* List = nullptr;
  platform::Button* btnSelect = nullptr;
  platform::Text* lblSelect = nullptr;
  platform::Button* btnClose = nullptr;
  platform::ScrollRect* _scrollRect = nullptr;
  std::vector<platform::Ref<UISelectHeadItem>> listItem;
  std::shared_ptr<HeadDataItem> selectHeadDataItem;

 private:
  platform::Task<void> YieldFill();
  void OnBtnSelect();
  // Unlocks and puts on the head; the view closes.
  void Wear(int headId, bool unlock);
  GameEventListener onSelect_;
  platform::RoutineScope routines_;  // the last member: stopped first
};

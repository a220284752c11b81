// UISelectHeadItem: one head of the head selection. Shows the head picture,
// a frame while it is picked, a badge on the equipped head and, on a head not
// unlocked yet, a badge saying how it unlocks (LockText); a tap raises the
// named event "OnSelectHeadChange" with its head id.
//
//   item->SetData(head);                  // picture, equipped badge
//   item->SetIsSelect(id == picked);
#pragma once

#include "foundation/EventManager.h"
#include "foundation/MonoBase.h"
#include "platform/engine/RoutineScope.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tables/modules/HeadDataModule.h"
#include "ui/ChildBinder.h"

#include <memory>
#include <string>

class UISelectHeadItem : public MonoBase {
 public:
  static constexpr const char* ClassName = "UISelectHeadItem";

  UISelectHeadItem();

  void SetData(std::shared_ptr<HeadDataItem> head);
  int HeadId() const { return _headDataItem ? _headDataItem->DataTemp->ID : -1; }

  void SetIsSelect(bool value);
  void SetIsEquip(bool value);

  // How a locked head unlocks, for its badge: "看视频解锁" or "500金币".
  static std::string LockText(const Head_Item& head);
  // The head is the player's to wear.
  bool IsUnlocked() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  platform::Image* picIcon = nullptr;
  platform::Node* picSelect = nullptr;
  platform::Button* btnClick = nullptr;
  platform::Node* picEquip = nullptr;
  platform::Node* picLock = nullptr;
  platform::Text* lblLock = nullptr;

 private:
  void OnSelectHeadChange(const std::any& data);
  void RefreshEquip();

  ChildBinder binder_;
  std::shared_ptr<HeadDataItem> _headDataItem;
  bool isSelect = false;
  bool isEquip = false;
  GameEventListener onSelect_;
  GameAction<const std::string&> onHead_;
  platform::RoutineScope routines_;  // the last member: stopped first
};

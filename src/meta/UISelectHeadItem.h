// UISelectHeadItem: one head of the head selection. Shows the head picture,
// a frame while it is picked and a badge on the equipped head; a tap raises
// the named event "OnSelectHeadChange" with its head id.
//
//   item->SetData(head);                  // picture, equipped badge
//   item->SetIsSelect(id == picked);
#pragma once

#include "foundation/EventManager.h"
#include "foundation/MonoBase.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tables/modules/HeadDataModule.h"
#include "ui/ChildBinder.h"

#include <memory>

class UISelectHeadItem : public MonoBase {
 public:
  static constexpr const char* ClassName = "UISelectHeadItem";

  UISelectHeadItem();

  void SetData(std::shared_ptr<HeadDataItem> head);
  const std::shared_ptr<HeadDataItem>& HeadData() const { return _headDataItem; }
  int HeadId() const { return _headDataItem ? _headDataItem->DataTemp->ID : -1; }

  bool IsSelect() const { return isSelect; }
  void SetIsSelect(bool value);
  bool IsEquip() const { return isEquip; }
  void SetIsEquip(bool value);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  platform::Image* picIcon = nullptr;
  platform::Node* picSelect = nullptr;
  platform::Button* btnClick = nullptr;
  platform::Node* picEquip = nullptr;

 private:
  void OnSelectHeadChange(const std::any& data);
  void RefreshEquip();

  ChildBinder binder_;
  std::shared_ptr<HeadDataItem> _headDataItem;
  bool isSelect = false;
  bool isEquip = false;
  GameEventListener onSelect_;
  GameAction<const std::string&> onHead_;
};

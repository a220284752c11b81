// UIItemSevenDay: one day of the sign-in view (children "GroupDay1" ...
// "GroupDay7" of UISevenDayView). It shows the day's reward name and count
// ("X200"); its day label and icon are the template's. A dimming cover
// (picCanGet) lies over every day that cannot be claimed now, and the stamp
// "已领取" (picIsGet) over a day already claimed. A tap on a claimable day pays it.
//
//   cell->Refresh(row, controller);
//   cell->ActionOnDayClick.Add(GameAction<const Sign_Item&>::Bind(view, &UISevenDayView::OnDayClick));
//   cell->OnBtnDayClick();      // pays, refreshes and raises ActionOnDayClick; nothing when not claimable
#pragma once

#include "foundation/MonoBase.h"
#include "foundation/MulticastAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tables/rows/Sign_Item.h"
#include "ui/ChildBinder.h"

#include <memory>

class SevenDayController;

class UIItemSevenDay : public MonoBase {
 public:
  static constexpr const char* ClassName = "UIItemSevenDay";

  UIItemSevenDay();

  void Awake() override;
  void Refresh(std::shared_ptr<const Sign_Item> row, SevenDayController& controller);
  void OnBtnDayClick();

  platform::Button* btnDay = nullptr;
  platform::Text* lblDay = nullptr;
  platform::Text* lblName = nullptr;
  platform::Text* lblNum = nullptr;
  platform::Image* picIcon = nullptr;
  platform::Node* picCanGet = nullptr;
  platform::Node* picIsGet = nullptr;
  SevenDayController* controller = nullptr;
  MulticastAction<const Sign_Item&> ActionOnDayClick;
  std::shared_ptr<const Sign_Item> data;
  bool canGet = false;

 private:
  void EnsureBound();
  void ShowState();

  ChildBinder binder_;
  bool bound_ = false;
};

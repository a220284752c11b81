// UIAddPowerView: the power box. It offers one point for a rewarded video and,
// at 0 power, a refill to 5 for gold (100 a point), and counts down to the
// next point that comes back by itself. PowerAddController opens it:
//
//   UIAddPowerView* view = co_await UIManager::getInstance().Open<UIAddPowerView>();
//   view->RefreshUI("您的体力不足", powerItem, [] { StartAgain(); });
//
// The caller's callBack runs once, after power has been added (by the video or
// by gold), and is dropped. A video closes the box; a gold refill leaves it
// open, showing the new state (at full power: "体力已满，快去查案吧！"). Without enough gold the refill opens the shop's
// gold offer for the whole price.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/routine/TaskHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UIBase.h"

#include <functional>
#include <memory>
#include <string>

class ItemDataItem;
class PowerAddController;

class UIAddPowerView : public UIBase {
 public:
  static constexpr const char* ClassName = "UIAddPowerView";
  static constexpr const char* kVideoTrigger = "AddPower";

  UIAddPowerView();

  void InitView() override;
  void OnActive() override;
  void OnDisActive() override;
  void Close() override;

  void RefreshUI(std::string title, std::shared_ptr<ItemDataItem> item, std::function<void()> callBack);

  platform::Button* btnClose = nullptr;
  platform::Button* btnBuyPower = nullptr;
  platform::Button* btnAd = nullptr;
  platform::Text* lblTime = nullptr;
  platform::Text* lblPrice = nullptr;
  platform::Text* lblTitle = nullptr;
  platform::Text* lblPowerNum = nullptr;
  platform::Node* lblFull = nullptr;  // in place of the buttons at full power
  platform::Node* picPowerTime = nullptr;
  int price = 0;
  int count = 0;
  PowerAddController* powerAddController = nullptr;
  platform::TaskHandle timer;
  std::function<void()> callBack;

 private:
  // What depends on the power held: buttons, price, timer and count.
  void RefreshState();
  void ShowTime();
  platform::Task<void> YieldTimer();
  void OnBtnAd();
  void OnBtnBuyPower();
  void RunCallBack();
  void OnResNumChanged(int itemId, int num);
  int Power() const;

  platform::Vec2 adPosition_{};
  platform::RoutineScope routines_;  // the last member: stopped first
};

// UISevenDayView: the seven-day sign-in, seven day cells and 一键领取. It
// opens by itself at start while a reward waits (SevenDayController::Anlyze)
// and closes once the last claimable day has been claimed, or by its ✕.
//
//   UISevenDayView* view = co_await UIManager::getInstance().Open<UISevenDayView>();
//   view->RefreshUI(*sevenDay);     // each cell from the Sign table's rows, in table order
//   view->CanAllGet();              // 一键领取: claims every claimable day, in order
#pragma once

#include "platform/ui/Button.h"
#include "tables/rows/Sign_Item.h"
#include "ui/UIBase.h"

#include <vector>

class SevenDayController;
class UIItemSevenDay;

class UISevenDayView : public UIBase {
 public:
  static constexpr const char* ClassName = "UISevenDayView";

  void InitView() override;
  void Close() override;

  void RefreshUI(SevenDayController& controller);
  void CanAllGet();

  std::vector<UIItemSevenDay*> listBtnDay;
  platform::Button* btnGetAll = nullptr;
  platform::Button* btnClose = nullptr;
  SevenDayController* controller = nullptr;

 private:
  void OnDayClick(const Sign_Item& row);
  void Unsubscribe();
};

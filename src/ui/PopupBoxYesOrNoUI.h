// PopupBoxYesOrNoUI: the two-button box. Filled like the one-button box;
// pressing no closes the box first and then runs the caller's action. Both
// buttons click. The no button keeps the label of its template.
//
//   data.PopupBoxType = PopupBoxType::YesOrNo;
//   data.btnNoEvent = [] { platform::Log::Info("declined"); };
//   PopupBoxManager::Show(data);
#pragma once

#include "ui/PopupBoxYesUI.h"

class PopupBoxYesOrNoUI : public PopupBoxYesUI {
 public:
  static constexpr const char* ClassName = "PopupBoxYesOrNoUI";

  PopupBoxYesOrNoUI();

  void SetData(const PopupBoxData& data) override;

  platform::Text* lblBtnNoText = nullptr;
  platform::Button* btnNo = nullptr;

 private:
  void OnNo();
};

// UIMatchEndViewLose: the end view of a lost match (UIMatchEndView on its own
// template, without the continue button). Closing it releases the room, which
// starts the cool-down before the next search, and turns the main view to its
// 对战 tab, where the start button counts the cool-down down.
//
//   co_await UIManager::getInstance().Open<UIMatchEndViewLose>({std::any(result)});
#pragma once

#include "versus/UIMatchEndView.h"

class UIMatchEndViewLose : public UIMatchEndView {
 public:
  static constexpr const char* ClassName = "UIMatchEndViewLose";

  void OnBtnCloseClick() override;
};

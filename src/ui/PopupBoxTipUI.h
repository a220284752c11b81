// PopupBoxTipUI: the tip, a short line that shows for 0.75 s. Each new text
// restarts the wait, and a text that arrives after the tip has hidden itself
// (or while it is hiding) shows it again.
//
//   tip->SetText("当前正在匹配中···");
#pragma once

#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/routine/TaskHandle.h"
#include "platform/ui/Text.h"
#include "ui/PopupBoxUIBase.h"

#include <string>

class PopupBoxTipUI : public PopupBoxUIBase {
 public:
  static constexpr const char* ClassName = "PopupBoxTipUI";
  static constexpr double kShowSeconds = 0.75;

  PopupBoxTipUI();

  void SetText(std::string text);
  void Open(const UIValues& values) override;
  // Tips are not boxes: hiding one does not touch the box queue.
  void Close() override;

  platform::Text* lblText = nullptr;
  platform::TaskHandle close;

 private:
  static platform::Task<void> YieldClose();

  // Opened by Show and not yet hidden; a copy fresh from its template is not.
  bool isShown_ = false;
  platform::RoutineScope routines_;  // the last member: stopped first
};

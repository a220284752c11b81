/*
 * Shows a tip's text and hides it through UIManager when the latest wait runs out.
 */
#include "ui/PopupBoxTipUI.h"

#include "platform/engine/Engine.h"
#include "platform/routine/Waits.h"
#include "ui/UIManager.h"

PopupBoxTipUI::PopupBoxTipUI() {
  Bind(lblText, "lblText");
}

void PopupBoxTipUI::Open(const UIValues& values) {
  PopupBoxUIBase::Open(values);
  isShown_ = true;
}

void PopupBoxTipUI::Close() {
  UIBase::Close();
  isShown_ = false;
}

void PopupBoxTipUI::SetText(std::string text) {
  if (!isShown_ || IsClosing()) Show(true);
  if (lblText) lblText->SetText(std::move(text));
  // Without this stop, texts at 0 s and 0.5 s would both vanish at 0.75 s instead of 1.25 s.
  close.Stop();
  close = routines_.Start(YieldClose(), "PopupBoxTipUI::YieldClose");
}

platform::Task<void> PopupBoxTipUI::YieldClose() {
  co_await platform::WaitForSeconds(kShowSeconds);
  UIManager::getInstance().Close<PopupBoxTipUI>();
}

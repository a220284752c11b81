/*
 * Extends the yes box with a no button, through extra bindings and a longer SetData.
 */
#include "ui/PopupBoxYesOrNoUI.h"

#include "foundation/GameTool.h"
#include "foundation/SoundManager.h"
#include "ui/PopupBoxManager.h"

PopupBoxYesOrNoUI::PopupBoxYesOrNoUI() {
  // Replaces the type set by the base constructor, so the inherited OnYes closes the two-button
  // view.
  _popupBoxType = ::PopupBoxType::YesOrNo;
  Bind(lblBtnNoText, "lblBtnNoText");
  Bind(btnNo, "btnNo");
}

void PopupBoxYesOrNoUI::SetData(const PopupBoxData& data) {
  PopupBoxYesUI::SetData(data);
  GameTool::SetBtnFunc(btnNo, [this] { OnNo(); });
}

void PopupBoxYesOrNoUI::OnNo() {
  // Copied before the close, since showing the next box refills the data this action is read from.
  std::function<void()> no = Data().btnNoEvent;
  PopupBoxManager::Close(::PopupBoxType::YesOrNo);
  if (no) no();
}

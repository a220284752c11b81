/*
 * Shows a box with its sound and, once it has closed, starts the next queued request.
 */
#include "ui/PopupBoxUIBase.h"

#include "foundation/SoundManager.h"
#include "ui/PopupBoxManager.h"

void PopupBoxUIBase::SetData(const PopupBoxData& /*data*/) {
  Show(true);
  SoundManager::getInstance().PlaySound(SoundName::ShowBox, false);
}

void PopupBoxUIBase::Close() {
  UIBase::Close();
  PopupBoxManager::getInstance().StartShowPopupBox();
}

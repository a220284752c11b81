/*
 * Runs the base open, then makes the layer its parent's last child.
 */
#include "ui/PopupBoxRoot.h"

void PopupBoxRoot::Open(const UIValues& values) {
  UIBase::Open(values);
  GetNode()->SetAsLastSibling();
}

// PopupBoxRoot: the popup layer, a full-screen view under the game's popup
// root that holds every box and the tip. Opening it also draws it above its
// siblings.
//
//   PopupBoxRoot* layer = co_await UIManager::getInstance().Open<PopupBoxRoot>();
#pragma once

#include "ui/UIBase.h"

class PopupBoxRoot : public UIBase {
 public:
  static constexpr const char* ClassName = "PopupBoxRoot";

  void Open(const UIValues& values) override;
};

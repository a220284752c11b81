// UIBottomMarkItem: one slot of the battle screen's bottom bar in a find
// level, standing for one group of the current picture. Empty it shows its
// background; found it shows the found flag, or the special item's picture
// once that item's flight has landed.
//
//   mark->RefreshItem(2);         // group 2, not found yet
//   mark->SetFind();              // the player found group 2
//   mark->specialIcon = "clue_glass";  // the controller names the landed item
//   mark->RefreshSpecialItem();        // a special item landed here
#pragma once

#include "platform/engine/RoutineScope.h"
#include "ui/UIBase.h"

#include <string>

namespace platform {
class Image;
}

class UIBottomMarkItem : public UIBase {
 public:
  static constexpr const char* ClassName = "UIBottomMarkItem";

  UIBottomMarkItem() {
    Bind(picFindFlag, "picFindFlag");
    Bind(picIcon, "picIcon");
    Bind(picBg2, "picBg2");
  }

  platform::Image* picFindFlag = nullptr;
  platform::Image* picIcon = nullptr;
  platform::Image* picBg2 = nullptr;
  int Index = 0;
  // The sprite of the special item that lands here (set before RefreshSpecialItem).
  std::string specialIcon;

  void RefreshItem(int index);
  void SetFind();
  bool IsFind() const;
  // The special item's atlas sprite (specialIcon) replaces the background.
  void RefreshSpecialItem();

 private:
  platform::RoutineScope routines_;  // the last member: stopped first
};

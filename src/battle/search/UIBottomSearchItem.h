// UIBottomSearchItem: a silhouette slot of the search bar (image search): the
// group's ShadowImage, loaded from "Textures/SearchElement/<name>.png".
//
//   item->Show(104);    // the cherries' silhouette
#pragma once

#include "battle/search/UIBottomSearchBase.h"
#include "platform/engine/RoutineScope.h"
#include "platform/ui/Image.h"

class UIBottomSearchItem : public UIBottomSearchBase {
 public:
  static constexpr const char* ClassName = "UIBottomSearchItem";

  UIBottomSearchItem() { Bind(picIcon, "picIcon"); }

  platform::Image* picIcon = nullptr;

  void RefreshItem(int groupIndex) override;

 private:
  platform::RoutineScope routines;  // the silhouette's load dies with the slot
};

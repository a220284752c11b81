// UIBottomSearchText: a name slot of the search bar (text search): the
// group's SearchName.
//
//   text->Show(104);    // "樱桃"
#pragma once

#include "battle/search/UIBottomSearchBase.h"
#include "platform/ui/Text.h"

class UIBottomSearchText : public UIBottomSearchBase {
 public:
  static constexpr const char* ClassName = "UIBottomSearchText";

  UIBottomSearchText() { Bind(lblName, "lblName"); }

  platform::Text* lblName = nullptr;

  void RefreshItem(int groupIndex) override;
};

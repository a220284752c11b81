// ReceivedItemBox: what the one-button box announcing a received item shows.
// The profile fills it; whoever shows popup boxes turns it into their box data.
//
//   ReceivedItemBox box{.info = "恭喜获得3 提示", .iconName = "item_tip", .num = 3};
//   hooks.ShowItemBox(box);   // title "获得物品", button "确定"
#pragma once

#include "platform/assets/Sprite.h"

#include <string>

struct ReceivedItemBox {
  std::string title = "获得物品";
  std::string info;
  // The item's sprite in the "AtlasGameItem" atlas, and the sprite itself once
  // the atlas is loaded (null when it could not be).
  std::string iconName;
  platform::SpriteRef icon;
  int num = 0;
  std::string btnYesText = "确定";
};

// ReceivedItemBox: what the one-button box announcing a received item shows.
// The profile fills it; whoever shows popup boxes turns it into their box data.
//
//   ReceivedItemBox box{.info = ReceivedItemBox::Info(3, 3, "放大镜"), .iconName = "icon_tip", .num = 3};
//   hooks.ShowItemBox(box);   // "恭喜获得3个放大镜", title "获得物品", button "确定"
#pragma once

#include "platform/assets/Sprite.h"

#include <string>
#include <string_view>

struct ReceivedItemBox {
  std::string title = "获得物品";
  std::string info;
  // The item's sprite in the "AtlasGameItem" atlas, and the sprite itself once
  // the atlas is loaded (null when it could not be).
  std::string iconName;
  platform::SpriteRef icon;
  int num = 0;
  std::string btnYesText = "确定";

  // "恭喜获得" and the count with the item's measure word: 3点体力, 200金币
  // (gold is counted as it is), 2只怀表, 1个放大镜, 1个新手礼包.
  static std::string Info(int itemId, int num, std::string_view itemName);
  static std::string_view MeasureWord(int itemId);
};

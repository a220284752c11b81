// PopupBoxData: one popup box request, copied into PopupBoxManager's queue.
//
//   PopupBoxData data;
//   data.title = "获得道具";
//   data.info = "恭喜获得提示道具";
//   data.num = 3;                                   // shown as "X3"; 0 hides the count
//   data.icon = tipSprite;
//   data.btnYesEvent = [] { platform::Log::Info("ok"); };
//   PopupBoxManager::Show(data);
#pragma once

#include "platform/assets/Sprite.h"
#include "platform/render/Renderer.h"
#include "ui/PopupBoxType.h"

#include <functional>
#include <string>

struct PopupBoxData {
  ::PopupBoxType PopupBoxType = ::PopupBoxType::Yes;
  std::string title;
  std::string info;
  double num = 0;
  bool isRawIcon = false;
  platform::TextureRef rawIcon;
  platform::SpriteRef icon;
  std::string iconName;
  // Empty: "确定".
  std::string btnYesText;
  // Not shown: the no button keeps the label of its template.
  std::string btnNoText;
  std::function<void()> btnYesEvent;
  std::function<void()> btnNoEvent;
};

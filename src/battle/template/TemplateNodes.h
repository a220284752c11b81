// TemplateNodes: the small pieces of template JSON the level templates are
// made of: rect transforms, a tap target over a node, and picture sprites
// named by asset address as the game loads them (under "Assets/ResourcesTemp/").
//
//   nlohmann::json node = {{"name", "picItem"}, {"rect", TemplateNodes::Stretch()},
//                          {"components", {TemplateNodes::Picture("Textures/UI/x.png")}}};
#pragma once

#include <nlohmann/json.hpp>

#include <string>

class TemplateNodes {
 public:
  TemplateNodes() = delete;

  // The prefix the game puts in front of an asset address to name a picture sprite.
  static constexpr const char* kAssetRoot = "Assets/ResourcesTemp/";

  // A rect centred on its parent's centre, moved by (x, y), y up.
  static nlohmann::json Rect(float x, float y, float width, float height);
  // A rect that fills its parent.
  static nlohmann::json Stretch();
  // An Image component showing the picture at an asset address.
  static nlohmann::json Picture(const std::string& address);
  // A node "btnClick" over the whole parent: an invisible image that takes the taps and a Button.
  static nlohmann::json ClickButton();
};

/*
 * Builds the JSON fragments that level templates share: rects, either of a fixed size with an
 * offset or stretched over the parent, and the image and button components.
 */
#include "battle/template/TemplateNodes.h"

nlohmann::json TemplateNodes::Rect(float x, float y, float width, float height) {
  return {{"anchoredPosition", {x, y}}, {"sizeDelta", {width, height}}};
}

nlohmann::json TemplateNodes::Stretch() {
  return {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
}

nlohmann::json TemplateNodes::Picture(const std::string& address) {
  return {{"type", "Image"}, {"sprite", kAssetRoot + address}};
}

nlohmann::json TemplateNodes::ClickButton() {
  return {{"name", "btnClick"},
          {"rect", Stretch()},
          {"components", {{{"type", "Image"}, {"color", "#FFFFFF00"}}, {{"type", "Button"}}}}};
}

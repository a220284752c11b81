/*
 * Turns a scene's placement metadata into a JSON tree of template nodes. Build makes one node per
 * element and per cover, hangs them all on the draggable picture, and wraps that in a clipping
 * window under the root. Positions are offsets from the picture's centre with y up: elements bring
 * theirs ready made, while covers are converted here. Required keys are read with at(), which
 * throws when one is missing.
 */
#include "SearchLevelTemplate.h"

#include "battle/template/LevelItemTree.h"
#include "battle/template/TemplateNodes.h"

namespace assetgen {

namespace {

using nlohmann::json;

// Uses only the size from "rect"; the position comes from "anchored", which the generator's
// Metadata has already measured from the picture's centre. A missing "rotation" means upright.
json Element(const json& element) {
  const json& rect = element.at("rect");
  const json& anchored = element.at("anchored");
  const std::string sprite = element.at("sprite").get<std::string>();
  json transform = TemplateNodes::Rect(anchored.at("x").get<float>(), anchored.at("y").get<float>(),
                                       rect.at("width").get<float>(), rect.at("height").get<float>());
  transform["rotation"] = element.value("rotation", 0.f);
  json picture = TemplateNodes::Picture(sprite);
  picture["raycastTarget"] = false;  // the tap goes to btnClick
  return {{"name", "SearchElement_" + std::to_string(element.at("itemId").get<int>())},
          {"rect", transform},
          {"components",
           {{{"type", "SearchElement"},
             {"groupIndex", element.at("groupIndex").get<int>()},
             {"searchGrade", element.at("grade").get<int>()},
             {"ItemIcon", TemplateNodes::kAssetRoot + sprite}}}},
          {"children",
           {{{"name", "picItem"}, {"rect", TemplateNodes::Stretch()}, {"components", {picture}}},
            TemplateNodes::ClickButton()}}};
}

// Covers' rects are in picture pixels, top-left origin, y down, like the elements'.
json Cover(const json& cover, int index, float width, float height) {
  const json& rect = cover.at("rect");
  const float w = rect.at("width").get<float>(), h = rect.at("height").get<float>();
  // Takes the cover's centre and moves the origin to the picture's centre, flipping y. In a 2160 x
  // 3000 picture, a cover at (100, 200) sized 80 x 60 lands at x = 100 + 40 - 1080 = -940 and y =
  // 1500 - 230 = 1270.
  const float x = rect.at("x").get<float>() + w / 2 - width / 2;
  const float y = height / 2 - (rect.at("y").get<float>() + h / 2);
  json picture = TemplateNodes::Picture(cover.at("sprite").get<std::string>());
  picture["raycastTarget"] = false;  // a half-hidden element stays tappable through its cover
  return {{"name", "Cover_" + std::to_string(index)},
          {"rect", TemplateNodes::Rect(x, y, w, h)},
          {"components", {picture}}};
}

}  // namespace

json SearchLevelTemplate::Build(const json& meta) {
  const float width = meta.at("width").get<float>(), height = meta.at("height").get<float>();
  json placed = json::array();
  for (const json& e : meta.at("elements")) placed.push_back(Element(e));
  int index = 0;
  // Covers are optional and must follow the elements in this list to be drawn over them. Numbering
  // starts at 1, in step with the generator's cover sprites.
  for (const json& c : meta.value("covers", json::array()))
    placed.push_back(Cover(c, ++index, width, height));
  // Has the full picture size, so the children's centre-based offsets match the scenery whatever
  // the window's size.
  json drag = {{"name", "Drag"},
               {"rect", TemplateNodes::Rect(0, 0, width, height)},
               {"components",
                {TemplateNodes::Picture(meta.at("picture").get<std::string>()), {{"type", "DragBehavior"}}}},
               {"children", placed}};
  json window = {{"name", "GroupMask"},
                 {"rect", TemplateNodes::Rect(0, 0, kWindowWidth, kWindowHeight)},
                 {"components", {{{"type", "ClipMask"}}}},
                 {"children", {drag}}};
  // Pan and zoom as on a find level's halves: the same DragBehavior drives both.
  return {{"name", meta.at("prefab").get<std::string>()},
          {"rect", TemplateNodes::Stretch()},
          {"components",
           {{{"type", "SearchLevel"},
             {"DragOffest", LevelItemTree::kDragOffset},
             {"ScaleOffest", LevelItemTree::kScaleOffset},
             {"MaxScale", LevelItemTree::kMaxScale}}}},
          {"children", {window}}};
}

}  // namespace assetgen

/*
 * Builds the template from the inside out: rings and trail go into marks, marks into a picture
 * half, halves into clipped windows, windows under the root. Both halves receive the same list of
 * marks, so a difference sits at the same place in each. A required metadata key that is missing
 * makes at() throw, and no partial tree is returned.
 */
#include "battle/template/LevelItemTree.h"

#include "battle/template/TemplateNodes.h"

#include <algorithm>

namespace {

using nlohmann::json;

json Ring(const char* name, float size, json image) {
  // These keys overwrite equal ones in the caller's image. Raycasts are off so that a ring shown
  // over the mark's button does not take its taps.
  image.update({{"type", "Image"}, {"sprite", LevelItemTree::kRingSprite}, {"raycastTarget", false}});
  return {{"name", name},
          {"active", false},
          {"rect", TemplateNodes::Rect(0, 0, size, size)},
          {"components", {image}}};
}

// The two colours differ only in their alpha, so the trail fades out without changing hue.
json Trail() {
  return {{"name", "Trail"},
          {"active", false},
          {"rect", TemplateNodes::Rect(0, 0, 8, 8)},
          {"components",
           {{{"type", "TrailRenderer"},
             {"time", 0.5},
             {"startWidth", 12},
             {"startColor", "#FFD23CFF"},
             {"endColor", "#FFD23C00"}}}}};
}

json Mark(const json& difference, const std::string& specialIcon) {
  const json& rect = difference.at("rect");
  const json& anchored = difference.at("anchored");
  const float w = rect.at("width").get<float>(), h = rect.at("height").get<float>();
  // The rings sit round the difference, clear of its corners.
  const float ring = std::max(w, h) + 24;
  const int group = difference.at("groupIndex").get<int>();
  // Found: a brass circle filling round (red is for wrong taps).
  json select = Ring("picSelectMask", ring,
                     {{"color", "#C99A3BFF"},
                      {"imageType", "Filled"},
                      {"fillMethod", "Radial360"},
                      {"fillOrigin", "Top"},
                      {"fillAmount", 0}});
  // A difference of 100 x 60 gives a found ring of 124 and a tip of 140, so the tip reaches 8
  // units further on each side.
  json tip = Ring("picTip", ring + 16, {{"color", "#FFD23CFF"}});
  return {{"name", "UIFindMarkItem" + std::to_string(group)},
          {"rect", TemplateNodes::Rect(anchored.at("x").get<float>(), anchored.at("y").get<float>(), w, h)},
          {"components", {{{"type", "UIFindMarkItem"}, {"groupIndex", group}, {"specialIcon", specialIcon}}}},
          {"children", {TemplateNodes::ClickButton(), select, tip, Trail()}}};
}

// The mask sits on the fixed outer node and the drag on the inner half, so the picture moves
// behind a still window and its marks move with it.
json Window(const char* windowName, const char* halfName, float offset, const std::string& picture,
            const json& marks) {
  using T = LevelItemTree;
  json half = {{"name", halfName},
               {"rect", TemplateNodes::Rect(0, 0, T::kHalfWidth, T::kHalfHeight)},
               {"components", {TemplateNodes::Picture(picture), {{"type", "DragBehavior"}}}},
               {"children", marks}};
  return {{"name", windowName},
          {"rect", TemplateNodes::Rect(0, offset, T::kHalfWidth, T::kHalfHeight)},
          {"components", {{{"type", "ClipMask"}}}},
          {"children", {half}}};
}

}  // namespace

json LevelItemTree::Build(const json& meta, const std::string& specialIcon) {
  const json& differences = meta.at("differences");
  // The last group is the one with the highest index, not the last in the list: groups 3, 1, 2 put
  // the icon on 3.
  int lastGroup = 0;
  for (const json& d : differences) lastGroup = std::max(lastGroup, d.at("groupIndex").get<int>());
  // An explicit array, so that a picture without differences gets an empty list of children and
  // not null.
  json marks = json::array();
  for (const json& d : differences) {
    const bool special = d.at("groupIndex").get<int>() == lastGroup;
    marks.push_back(Mark(d, special ? specialIcon : ""));
  }
  const int id = meta.at("id").get<int>();
  // Each window is 780 high and centred 390 from the middle, so the two meet exactly at the
  // screen's centre.
  return {{"name", TemplateName(id)},
          {"rect", TemplateNodes::Stretch()},
          {"components",
           {{{"type", "LevelItem"},
             {"ItemId", id},
             {"DragOffest", kDragOffset},
             {"ScaleOffest", kScaleOffset},
             {"MaxScale", kMaxScale}}}},
          {"children",
           {Window("TopMask", "Top", kWindowOffset, meta.at("top").get<std::string>(), marks),
            Window("BottomMask", "Bottom", -kWindowOffset, meta.at("bottom").get<std::string>(), marks)}}};
}

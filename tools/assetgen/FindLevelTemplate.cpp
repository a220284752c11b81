#include "FindLevelTemplate.h"

#include <algorithm>
#include <charconv>

#include "TemplateNodes.h"
#include "platform/core/Log.h"
#include "tables/schema/CsvReader.h"

namespace assetgen {

namespace {

using nlohmann::json;

json Ring(const char* name, float size, json image) {
  image.update({{"type", "Image"}, {"sprite", FindLevelTemplate::kRingSprite}, {"raycastTarget", false}});
  return {{"name", name},
          {"active", false},
          {"rect", TemplateNodes::Rect(0, 0, size, size)},
          {"components", {image}}};
}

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
  json select = Ring("picSelectMask", ring,
                     {{"color", "#E8322BFF"},
                      {"imageType", "Filled"},
                      {"fillMethod", "Radial360"},
                      {"fillOrigin", "Top"},
                      {"fillAmount", 0}});
  json tip = Ring("picTip", ring + 16, {{"color", "#FFD23CFF"}});
  return {{"name", "UIFindMarkItem" + std::to_string(group)},
          {"rect", TemplateNodes::Rect(anchored.at("x").get<float>(), anchored.at("y").get<float>(), w, h)},
          {"components", {{{"type", "UIFindMarkItem"}, {"groupIndex", group}, {"specialIcon", specialIcon}}}},
          {"children", {TemplateNodes::ClickButton(), select, tip, Trail()}}};
}

json Window(const char* windowName, const char* halfName, float offset, const std::string& picture,
            const json& marks) {
  using T = FindLevelTemplate;
  json half = {{"name", halfName},
               {"rect", TemplateNodes::Rect(0, 0, T::kHalfWidth, T::kHalfHeight)},
               {"components", {TemplateNodes::Picture(picture), {{"type", "DragBehavior"}}}},
               {"children", marks}};
  return {{"name", windowName},
          {"rect", TemplateNodes::Rect(0, offset, T::kHalfWidth, T::kHalfHeight)},
          {"components", {{{"type", "ClipMask"}}}},
          {"children", {half}}};
}

int ColumnOf(const std::vector<std::string>& header, std::string_view name) {
  auto it = std::find(header.begin(), header.end(), name);
  return it == header.end() ? -1 : static_cast<int>(it - header.begin());
}

}  // namespace

json FindLevelTemplate::Build(const json& meta, const std::string& specialIcon) {
  const json& differences = meta.at("differences");
  int lastGroup = 0;
  for (const json& d : differences) lastGroup = std::max(lastGroup, d.at("groupIndex").get<int>());
  json marks = json::array();
  for (const json& d : differences) {
    const bool special = d.at("groupIndex").get<int>() == lastGroup;
    marks.push_back(Mark(d, special ? specialIcon : ""));
  }
  const int id = meta.at("id").get<int>();
  return {{"name", Name(id)},
          {"rect", TemplateNodes::Stretch()},
          {"components",
           {{{"type", "LevelItem"},
             {"ItemId", id},
             {"DragOffest", kDragOffest},
             {"ScaleOffest", kScaleOffest},
             {"MaxScale", kMaxScale}}}},
          {"children",
           {Window("TopMask", "Top", kWindowOffset, meta.at("top").get<std::string>(), marks),
            Window("BottomMask", "Bottom", -kWindowOffset, meta.at("bottom").get<std::string>(), marks)}}};
}

std::map<int, std::string> FindLevelTemplate::SpecialIcons(std::string_view levelItemCsv) {
  std::map<int, std::string> icons;
  const tables::CsvDocument doc = tables::ParseCsv(levelItemCsv);
  const int idColumn = doc.records.empty() ? -1 : ColumnOf(doc.records[0].cells, "PrefabItemId");
  const int iconColumn = doc.records.empty() ? -1 : ColumnOf(doc.records[0].cells, "SpecialIcon");
  if (!doc.error.empty() || idColumn < 0 || iconColumn < 0) {
    platform::Log::Warning(
        "assetgen: the Level_Item sheet is unreadable or lacks PrefabItemId/SpecialIcon "
        "({}); level templates get no special clues",
        doc.error.empty() ? "no such columns" : doc.error);
    return icons;
  }
  for (size_t i = 1; i < doc.records.size(); ++i) {
    const std::vector<std::string>& cells = doc.records[i].cells;
    if (static_cast<int>(cells.size()) <= std::max(idColumn, iconColumn) || cells[iconColumn].empty())
      continue;
    const std::string& idText = cells[idColumn];
    int id = 0;
    const auto [end, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
    if (ec != std::errc() || end != idText.data() + idText.size()) {
      platform::Log::Warning("assetgen: Level_Item row {}: PrefabItemId '{}' is no number",
                             doc.records[i].row, idText);
      continue;
    }
    icons[id] = cells[iconColumn];
  }
  return icons;
}

}  // namespace assetgen

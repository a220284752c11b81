/*
 * Supplies the node template of a find picture, taken from the cache, from a prefab in the asset
 * tree, or built from the picture's metadata. Load tries them in that order and stores what it
 * builds under the template's name. Build turns each difference into a mark node and hangs the
 * same marks under both halves, so a difference can be found in either picture. The marks draw
 * their rings with a sprite that RegisterSprites has to create under the same name.
 */
#include "battle/LevelItemTemplate.h"

#include "battle/BattleComponents.h"
#include "battle/LoadAssetAsync.h"
#include "foundation/GameConfig.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiContext.h"
#include "tables/rows/Level_Item.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

using nlohmann::json;

// In these brace lists, items that are all pairs starting with a string become a JSON object, and
// anything else becomes an array. That is why a single component needs one more pair of braces:
// without it "components" would hold an object instead of a list.
json Rect(float x, float y, float w, float h) {
  return {{"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}};
}

// Anchors on the parent's opposite corners with no size added make the node exactly as large as
// its parent.
json Stretch() {
  return {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
}

json MarkNode(const json& difference, const std::string& specialIcon) {
  const json& rect = difference.at("rect");
  const json& anchored = difference.at("anchored");
  const float w = rect.at("width").get<float>(), h = rect.at("height").get<float>();
  // The ring is square and sized by the longer side, so it surrounds the whole difference: a 100 x
  // 60 rectangle gets a ring of 124 and a hint ring of 140.
  const float ring = std::max(w, h) + 24;
  const int group = difference.at("groupIndex").get<int>();
  json tip = {{"name", "picTip"},
              {"active", false},
              {"rect", Rect(0, 0, ring + 16, ring + 16)},
              {"components",
               {{{"type", "Image"},
                 {"sprite", LevelItemTemplate::kRingSprite},
                 {"color", "#FFD23CFF"},
                 {"raycastTarget", false}}}}};
  // Starts inactive and with fillAmount 0, so the circle can be drawn round from the top as the
  // fill grows.
  json select = {{"name", "picSelectMask"},
                 {"active", false},
                 {"rect", Rect(0, 0, ring, ring)},
                 {"components",
                  {{{"type", "Image"},
                    {"sprite", LevelItemTemplate::kRingSprite},
                    {"color", "#E8322BFF"},
                    {"imageType", "Filled"},
                    {"fillMethod", "Radial360"},
                    {"fillOrigin", "Top"},
                    {"fillAmount", 0},
                    {"raycastTarget", false}}}}};
  // The click area fills the difference's own rectangle, not the larger ring. Its image is fully
  // transparent, and the ring images turn raycastTarget off so that they take no clicks from it.
  json button = {{"name", "btnClick"},
                 {"rect", Stretch()},
                 {"components", {{{"type", "Image"}, {"color", "#FFFFFF00"}}, {{"type", "Button"}}}}};
  json trail = {{"name", "Trail"},
                {"active", false},
                {"rect", Rect(0, 0, 8, 8)},
                {"components",
                 {{{"type", "TrailRenderer"},
                   {"time", 0.5},
                   {"startWidth", 12},
                   {"startColor", "#FFD23CFF"},
                   {"endColor", "#FFD23C00"}}}}};
  return {{"name", "UIFindMarkItem" + std::to_string(group)},
          {"rect", Rect(anchored.at("x").get<float>(), anchored.at("y").get<float>(), w, h)},
          {"components", {{{"type", "UIFindMarkItem"}, {"groupIndex", group}, {"specialIcon", specialIcon}}}},
          {"children", {button, select, tip, trail}}};
}

json HalfNode(const char* maskName, const char* halfName, float offset, const std::string& picture,
              const json& marks) {
  // The picture lies inside a mask of the same size, and the marks are children of the picture
  // rather than of the mask, so they follow it when it is moved or scaled.
  json half = {{"name", halfName},
               {"rect", Rect(0, 0, LevelItemTemplate::kHalfWidth, LevelItemTemplate::kHalfHeight)},
               {"components",
                {{{"type", "Image"}, {"sprite", std::string(ResourcesManager::kRoot) + picture}},
                 {{"type", "DragBehavior"}}}},
               {"children", marks}};
  return {{"name", maskName},
          {"rect", Rect(0, offset, LevelItemTemplate::kHalfWidth, LevelItemTemplate::kHalfHeight)},
          {"components", {{{"type", "ClipMask"}}}},
          {"children", {half}}};
}

}  // namespace

json LevelItemTemplate::Build(const json& meta, const std::string& specialIcon) {
  const json& differences = meta.at("differences");
  int lastGroup = 0;
  // The highest group index counts, not the last entry in the list. With groups 3, 1 and 2 the
  // icon goes to group 3, and to every difference that shares that index.
  for (const json& d : differences) lastGroup = std::max(lastGroup, d.at("groupIndex").get<int>());
  json marks = json::array();
  for (const json& d : differences) {
    const bool special = !specialIcon.empty() && d.at("groupIndex").get<int>() == lastGroup;
    marks.push_back(MarkNode(d, special ? specialIcon : ""));
  }
  const int id = meta.at("id").get<int>();
  return {{"name", TemplateName(id)},
          {"rect", Stretch()},
          {"components",
           {{{"type", "LevelItem"},
             {"ItemId", id},
             {"DragOffest", kDragOffest},
             {"ScaleOffest", kScaleOffest},
             {"MaxScale", 3}}}},
          {"children",
           {HalfNode("TopMask", "Top", kWindowOffset, meta.at("top").get<std::string>(), marks),
            HalfNode("BottomMask", "Bottom", -kWindowOffset, meta.at("bottom").get<std::string>(), marks)}}};
}

// The row is held by reference and its special icon is read after an await, so the caller must
// keep the row alive until the task is done.
platform::Task<PrefabRef> LevelItemTemplate::Load(const Level_Item& row) {
  const std::string name = TemplateName(row.PrefabItemId);
  if (auto cached = ResourcesManager::dicResources.find(name);
      cached != ResourcesManager::dicResources.end()) {
    // The cast matches the exact stored type; an entry of another type gives null and the template
    // is loaded anew.
    if (const PrefabRef* prefab = std::any_cast<PrefabRef>(&cached->second)) co_return *prefab;
  }
  platform::Engine* engine = platform::Engine::Get();
  if (engine == nullptr) throw std::runtime_error("LevelItemTemplate: no engine runs");
  // Comes before either way of making the template, because the component types named in it are
  // looked up in this registry.
  RegisterBattleComponents(engine->Components(), engine->Ui());
  const std::string address =
      ResourcesManager::Address(GameConfig::FindItemPath, name, GameConfig::fileExtPrefabe);
  if (engine->Assets().Root().Resolve(address).Ok()) {
    co_return co_await ResourcesManager::Load<PrefabRef>(name, GameConfig::FindItemPath,
                                                         GameConfig::fileExtPrefabe);
  }
  const std::string metaAddress = MetaAddress(row.PrefabItemId);
  // With exceptions turned off, bad JSON gives a discarded value, so the error below can name the
  // file. Missing keys still throw, from the at() calls in Build.
  json meta = json::parse(co_await LoadAssetAsync<std::string>(metaAddress), nullptr, false);
  if (meta.is_discarded()) throw std::runtime_error("LevelItemTemplate: " + metaAddress + " is not JSON");
  std::vector<std::string> errors;
  auto prefab =
      platform::Prefab::FromJson(Build(meta, row.SpecialIcon.str()), metaAddress, engine->Components(), &errors);
  if (!prefab)
    throw std::runtime_error("LevelItemTemplate: the picture " + metaAddress + " makes no template");
  auto made = std::make_shared<const platform::Prefab>(std::move(*prefab));
  ResourcesManager::dicResources[name] = made;
  co_return made;
}

void LevelItemTemplate::RegisterSprites(platform::UiContext& ui) {
  constexpr int size = 128;
  constexpr float outer = 62, inner = 52;
  platform::PixelImage ring{size, size, std::vector<uint8_t>(size * size * 4, 0)};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x + 0.5f - size / 2.f, y + 0.5f - size / 2.f);
      // Coverage is the distance to the nearer edge plus half a pixel, which softens both rims. At
      // d = 57 it is 5.5, clamped to 1; at d = 62 it is 0.5, stored as 127; at d = 63 it is 0.
      const float alpha = std::clamp(std::min(outer - d, d - inner) + 0.5f, 0.f, 1.f);
      uint8_t* px = &ring.rgba[(y * size + x) * 4];
      // White pixels let each Image's colour tint the ring, so one sprite serves both the yellow
      // hint and the red circle.
      px[0] = px[1] = px[2] = 255;
      px[3] = static_cast<uint8_t>(alpha * 255);
    }
  }
  ui.CreateSprite(kRingSprite, ring);
}

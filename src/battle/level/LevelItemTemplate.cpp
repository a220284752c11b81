/*
 * Finds a level's picture template in up to three places: the resource cache, the asset tree, and
 * last the picture's JSON metadata, from which a template is built and put in the cache. Component
 * types and the ring sprite are registered before a template is loaded or built, since building
 * one takes its components from the registry. Load needs a running engine unless the cache already
 * has the template, and it reports failure by throwing.
 */
#include "battle/level/LevelItemTemplate.h"

#include "battle/level/DragBehavior.h"
#include "battle/level/LevelItem.h"
#include "battle/level/LoadAssetAsync.h"
#include "battle/level/UIFindMarkItem.h"
#include "battle/template/TemplateNodes.h"
#include "foundation/GameConfig.h"
#include "foundation/ResourcesManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/UiContext.h"
#include "tables/rows/Level_Item.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

// The tree names its pictures the way ResourcesManager addresses them.
static_assert(std::string_view(TemplateNodes::kAssetRoot) == ResourcesManager::kRoot);

platform::Task<PrefabRef> LevelItemTemplate::Load(const Level_Item& row) {
  const std::string name = LevelItemTree::TemplateName(row.PrefabItemId);
  if (auto cached = ResourcesManager::dicResources.find(name);
      cached != ResourcesManager::dicResources.end()) {
    // The pointer form of any_cast gives null when the entry holds another type, so such an entry
    // is passed over and the template is loaded afresh.
    if (const PrefabRef* prefab = std::any_cast<PrefabRef>(&cached->second)) co_return *prefab;
  }
  platform::Engine* engine = platform::Engine::Get();
  if (engine == nullptr) throw std::runtime_error("LevelItemTemplate: no engine runs");
  RegisterComponents(engine->Components(), engine->Ui());
  const std::string address =
      ResourcesManager::Address(GameConfig::FindItemPath, name, GameConfig::fileExtPrefabe);
  if (engine->Assets().Root().Resolve(address).Ok()) {
    co_return co_await ResourcesManager::Load<PrefabRef>(name, GameConfig::FindItemPath,
                                                         GameConfig::fileExtPrefabe);
  }
  const std::string metaAddress = MetaAddress(row.PrefabItemId);
  // With exceptions switched off, bad JSON comes back as a discarded value, which lets the error
  // below name the address.
  nlohmann::json meta =
      nlohmann::json::parse(co_await LoadAssetAsync<std::string>(metaAddress), nullptr, false);
  if (meta.is_discarded()) throw std::runtime_error("LevelItemTemplate: " + metaAddress + " is not JSON");
  std::vector<std::string> errors;
  auto prefab = platform::Prefab::FromJson(LevelItemTree::Build(meta, row.SpecialIcon.str()), metaAddress,
                                           engine->Components(), &errors);
  if (!prefab)
    throw std::runtime_error("LevelItemTemplate: the picture " + metaAddress + " makes no template");
  auto made = std::make_shared<const platform::Prefab>(std::move(*prefab));
  ResourcesManager::dicResources[name] = made;
  co_return made;
}

void LevelItemTemplate::RegisterComponents(platform::ComponentRegistry& registry, platform::UiContext& ui) {
  // LevelItem stands for the whole set: once it is registered, the sprites, the marks and
  // DragBehavior are taken as registered too.
  if (registry.Find(LevelItem::ClassName)) return;
  RegisterSprites(ui);
  registry.Register<LevelItem>(LevelItem::ClassName)
      .Property("ItemId", &LevelItem::ItemId)
      .Property("DragOffest", &LevelItem::DragOffest)
      .Property("ScaleOffest", &LevelItem::ScaleOffest)
      .Property("MaxScale", &LevelItem::MaxScale);
  registry.Register<UIFindMarkItem>(UIFindMarkItem::ClassName)
      .Property("groupIndex", &UIFindMarkItem::groupIndex)
      .Property("specialIcon", &UIFindMarkItem::specialIcon);
  registry.Register<DragBehavior>(DragBehavior::ClassName);
}

void LevelItemTemplate::RegisterSprites(platform::UiContext& ui) {
  constexpr int size = 128;
  constexpr float outer = 62, inner = 52;
  platform::PixelImage ring{size, size, std::vector<uint8_t>(size * size * 4, 0)};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x + 0.5f - size / 2.f, y + 0.5f - size / 2.f);
      // Opacity falls from full to none over one pixel at both rims: d = 57 gives 5.5, clamped to
      // 1; d = 62 gives 0.5; d = 62.5 gives 0. The 0.5 added to x and y above measures from the
      // pixel's centre.
      const float alpha = std::clamp(std::min(outer - d, d - inner) + 0.5f, 0.f, 1.f);
      uint8_t* px = &ring.rgba[(y * size + x) * 4];
      px[0] = px[1] = px[2] = 255;
      px[3] = static_cast<uint8_t>(alpha * 255);
    }
  }
  ui.CreateSprite(LevelItemTree::kRingSprite, ring);
}

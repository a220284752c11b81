// LevelItemTemplate: the picture template of a find level,
// "Prefab/Level/FindItem/LevelItem_{PrefabItemId}.prefab". When the asset
// tree has no such template, it is made from the picture's difference
// metadata ("meta/FindLevel/find_{id}.json" under the asset root) as
// LevelItemTree lays it out, the same tree the asset generator writes. Either
// way the template is cached under its name.
//
//   PrefabRef prefab = co_await LevelItemTemplate::Load(*levelRow);
//
// The found circle and the hint marker are rings drawn here once
// (RegisterSprites), so a picture needs no sprite atlas. RegisterComponents
// adds what a picture's template is made of (LevelItem, UIFindMarkItem,
// DragBehavior) and those rings; registering twice changes nothing.
#pragma once

#include "battle/template/LevelItemTree.h"
#include "foundation/PrefabRef.h"
#include "platform/routine/Task.h"

#include <string>

class Level_Item;
namespace platform {
class ComponentRegistry;
class UiContext;
}  // namespace platform

class LevelItemTemplate {
 public:
  LevelItemTemplate() = delete;

  static std::string MetaAddress(int prefabItemId) {
    return "meta/FindLevel/find_" + std::to_string(prefabItemId) + ".json";
  }

  static platform::Task<PrefabRef> Load(const Level_Item& row);
  static void RegisterSprites(platform::UiContext& ui);
  static void RegisterComponents(platform::ComponentRegistry& registry, platform::UiContext& ui);
};

/*
 * Registers the battle's components by class name, so that they can be found in the registry.
 * Views go through RegisterUIView, other components straight to the registry, and the search part
 * adds its own at the end.
 */
#include "battle/BattleComponents.h"

#include "battle/DragBehavior.h"
#include "battle/LevelItem.h"
#include "battle/LevelItemTemplate.h"
#include "battle/UIBattleView.h"
#include "battle/UIBottomMarkItem.h"
#include "battle/UIMarkGroup.h"
#include "battle/UIMarkItem.h"
#include "battle/UIClickErrorItem.h"
#include "battle/UIFindMarkItem.h"
#include "battle/UIPenaltyItem.h"
#include "battle/search/SearchComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/UIComponents.h"

void RegisterBattleComponents(platform::ComponentRegistry& registry, platform::UiContext& ui) {
  // LevelItem stands for the whole set: once it is found, a second call returns before registering
  // a type or the sprites again. Registering LevelItem elsewhere beforehand would skip everything
  // below.
  if (registry.Find(LevelItem::ClassName)) return;
  LevelItemTemplate::RegisterSprites(ui);
  // The property names repeat the fields' spelling exactly, "Offest" included; whatever looks a
  // property up must use the same spelling.
  registry.Register<LevelItem>(LevelItem::ClassName)
      .Property("ItemId", &LevelItem::ItemId)
      .Property("DragOffest", &LevelItem::DragOffest)
      .Property("ScaleOffest", &LevelItem::ScaleOffest)
      .Property("MaxScale", &LevelItem::MaxScale);
  registry.Register<UIFindMarkItem>(UIFindMarkItem::ClassName)
      .Property("groupIndex", &UIFindMarkItem::groupIndex)
      .Property("specialIcon", &UIFindMarkItem::specialIcon);
  registry.Register<DragBehavior>(DragBehavior::ClassName);
  registry.Register<UIClickErrorItem>(UIClickErrorItem::ClassName);
  registry.Register<UIPenaltyItem>(UIPenaltyItem::ClassName);
  RegisterUIView<UIBattleView>(registry, UIBattleView::ClassName);
  RegisterUIView<UIBottomMarkItem>(registry, UIBottomMarkItem::ClassName);
  RegisterUIView<UIMarkItem>(registry, UIMarkItem::ClassName);
  registry.Register<UIMarkGroup>(UIMarkGroup::ClassName);
  RegisterSearchComponents(registry);
}

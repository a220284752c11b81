/*
 * Ties the type names used in template JSON to the battle's classes and lists the fields a
 * template may set on them. The battle's sprites are registered first and the search components
 * last, through a function of their own.
 */
#include "battle/view/BattleComponents.h"

#include "battle/level/DragBehavior.h"
#include "battle/level/LevelItem.h"
#include "battle/level/LevelItemTemplate.h"
#include "battle/view/UIBattleView.h"
#include "battle/view/UIBottomMarkItem.h"
#include "battle/view/UIMarkGroup.h"
#include "battle/view/UIMarkItem.h"
#include "battle/view/UIClickErrorItem.h"
#include "battle/level/UIFindMarkItem.h"
#include "battle/view/UIPenaltyItem.h"
#include "battle/view/UIPlayerItem.h"
#include "battle/search/SearchComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/UIComponents.h"

void RegisterBattleComponents(platform::ComponentRegistry& registry, platform::UiContext& ui) {
  // LevelItem stands for the whole set. A registry that already holds it skips everything below,
  // the sprites included, so LevelItem must not be registered on its own elsewhere.
  if (registry.Find(LevelItem::ClassName)) return;
  LevelItemTemplate::RegisterSprites(ui);
  // These names are the keys LevelItemTree writes, down to the spelling of DragOffest and
  // ScaleOffest, so a rename has to be made in both places.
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
  RegisterUIView<UIPlayerItem>(registry, UIPlayerItem::ClassName)
      .Property("SelfColor", &UIPlayerItem::SelfColor)
      .Property("OtherColor", &UIPlayerItem::OtherColor);
  RegisterSearchComponents(registry);
}

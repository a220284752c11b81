/*
 * Registers the battle's component types under their class names, so that the registry can find
 * them by name. Picture template and search types come in through their own registration
 * functions, called from here.
 */
#include "battle/view/BattleComponents.h"

#include "battle/level/LevelItemTemplate.h"
#include "battle/view/UIBattleView.h"
#include "battle/view/UIBottomMarkItem.h"
#include "battle/view/UIMarkGroup.h"
#include "battle/view/UIMarkItem.h"
#include "battle/level/UIClickErrorItem.h"
#include "battle/level/UIPenaltyItem.h"
#include "battle/view/UIPlayerItem.h"
#include "battle/search/SearchComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/UIComponents.h"

void RegisterBattleComponents(platform::ComponentRegistry& registry, platform::UiContext& ui) {
  // UIBattleView stands for the whole set: once it is known, a repeated call registers nothing
  // again.
  if (registry.Find(UIBattleView::ClassName)) return;
  LevelItemTemplate::RegisterComponents(registry, ui);
  registry.Register<UIClickErrorItem>(UIClickErrorItem::ClassName);
  registry.Register<UIPenaltyItem>(UIPenaltyItem::ClassName);
  RegisterUIView<UIBattleView>(registry, UIBattleView::ClassName);
  RegisterUIView<UIBottomMarkItem>(registry, UIBottomMarkItem::ClassName);
  RegisterUIView<UIMarkItem>(registry, UIMarkItem::ClassName);
  registry.Register<UIMarkGroup>(UIMarkGroup::ClassName);
  // The two colours are bound by name to the item's members, so these strings must match the names
  // used in the template data.
  RegisterUIView<UIPlayerItem>(registry, UIPlayerItem::ClassName)
      .Property("SelfColor", &UIPlayerItem::SelfColor)
      .Property("OtherColor", &UIPlayerItem::OtherColor);
  RegisterSearchComponents(registry);
}

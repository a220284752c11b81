// BattleComponents: adds the battle's template components to a component
// registry (LevelItem, UIFindMarkItem, DragBehavior, UIClickErrorItem,
// UIPenaltyItem, UIBattleView) and draws the battle's own sprites into the
// interface context. Registering twice changes nothing.
//
//   RegisterBattleComponents(engine.Components(), engine.Ui());
//   {"type": "UIFindMarkItem", "groupIndex": 1, "specialIcon": "clue_glass"}
#pragma once

namespace platform {
class ComponentRegistry;
class UiContext;
}  // namespace platform

void RegisterBattleComponents(platform::ComponentRegistry& registry, platform::UiContext& ui);

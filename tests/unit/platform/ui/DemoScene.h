// The demo template with its sprites and a thousand clue rows, shared by the
// demo test; the sprites are drawn here so the demo needs no built assets.
#pragma once

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/UiContext.h"

#include <memory>
#include <optional>

namespace platform::test {

// Rounded-rectangle panel (radius 24, 9-sliced) and a ring, white, to be tinted.
void CreateDemoSprites(UiContext& ui);
// The demo prefab from content/views/demo, parsed with the scene and UI types.
std::optional<Prefab> LoadDemoPrefab(const ComponentRegistry& registry);
// Fills the clue list of an instantiated demo with 1,000 rows.
void FillDemoList(Node& demo, int rows = 1000);

}  // namespace platform::test

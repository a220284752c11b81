/*
 * Registers the folder's five views with the engine and hands the boot stages on to VersusStages.
 * The two steps share no state here.
 */
#include "versus/VersusInstall.h"

#include "battle/room/RoomManager.h"
#include "foundation/GameClock.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/UIComponents.h"
#include "versus/MatchEndController.h"
#include "versus/UIMatchEndView.h"
#include "versus/UIMatchEndViewLose.h"
#include "versus/UIMatchingCDView.h"
#include "versus/UIMatchingResultView.h"
#include "versus/UIRoundEndView.h"
#include "versus/VersusStages.h"

// Needs only the engine's component registry, so it can run without Wire. A view added to this
// folder needs its own line here, under its ClassName.
void VersusInstall::RegisterTypes(platform::Engine& engine) {
  platform::ComponentRegistry& registry = engine.Components();
  RegisterUIView<UIMatchingResultView>(registry, UIMatchingResultView::ClassName);
  RegisterUIView<UIMatchingCDView>(registry, UIMatchingCDView::ClassName);
  RegisterUIView<UIRoundEndView>(registry, UIRoundEndView::ClassName);
  RegisterUIView<UIMatchEndView>(registry, UIMatchEndView::ClassName);
  RegisterUIView<UIMatchEndViewLose>(registry, UIMatchEndViewLose::ClassName);
}

void VersusInstall::Wire() {
  VersusStages::Wire();
}

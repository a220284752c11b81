#include "versus/VersusInstall.h"

#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/UIComponents.h"
#include "versus/UIMatchingCDView.h"
#include "versus/UIMatchingResultView.h"
#include "versus/VersusStages.h"

void VersusInstall::RegisterTypes(platform::Engine& engine) {
  platform::ComponentRegistry& registry = engine.Components();
  RegisterUIView<UIMatchingResultView>(registry, UIMatchingResultView::ClassName);
  RegisterUIView<UIMatchingCDView>(registry, UIMatchingCDView::ClassName);
}

void VersusInstall::Wire() {
  UIMatchingResultView::GetMatching.Set([] { return VersusStages::GetMatchingManager(); });
  UIMatchingCDView::GetMatching.Set([] { return VersusStages::GetMatchingManager(); });
  VersusStages::Wire();
}

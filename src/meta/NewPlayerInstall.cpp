/*
 * Connects the sign-in and the guide to the game: their types and controllers are registered, two
 * hooks start them, and one query tells the guide whether it has to wait. The controllers are
 * looked up when a hook or the query runs, not when it is installed, so Wire does not need them to
 * exist yet.
 */
#include "meta/NewPlayerInstall.h"

#include "foundation/ControllerCatalog.h"
#include "foundation/GameBoot.h"
#include "foundation/RoomHost.h"
#include "foundation/GameStages.h"
#include "meta/guide/GuideController.h"
#include "meta/guide/UIGuideView.h"
#include "meta/sevenday/SevenDayController.h"
#include "meta/sevenday/UIItemSevenDay.h"
#include "meta/sevenday/UISevenDayView.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/UIComponents.h"

void NewPlayerInstall::RegisterTypes(platform::Engine& engine) {
  platform::ComponentRegistry& registry = engine.Components();
  RegisterUIView<UISevenDayView>(registry, UISevenDayView::ClassName);
  RegisterUIView<UIGuideView>(registry, UIGuideView::ClassName);
  registry.Register<UIItemSevenDay>(UIItemSevenDay::ClassName);
  ControllerCatalog::Game().Register<SevenDayController>();
  ControllerCatalog::Game().Register<GuideController>();
}

void NewPlayerInstall::Wire() {
  // Without a controller the hook does nothing.
  GameBoot::InstallHook(GameStage::SevenDayAnlyze, [](GameManager&) {
    if (SevenDayController* sevenDay = SevenDayController::Current()) sevenDay->StartAnlyze();
  });
  GameBoot::InstallHook(GameStage::GuideGameEnter, [](GameManager&) {
    if (GuideController* guide = GuideController::Current()) guide->OnGameEnter();
  });
  // Answers true while the boot is unfinished, a room manager exists, or the boot or room host is
  // absent. Once those are settled, only a sign-in that is showing holds the screen: boot done, no
  // room and the sign-in closed give false.
  GuideController::Hooks.ScreenIsTaken.Set([] {
    GameBoot* boot = GameBoot::Instance();
    RoomHost* rooms = RoomHost::Instance();
    if (!boot || !boot->IsBootDone() || !rooms || rooms->RoomManager()) return true;
    SevenDayController* sevenDay = SevenDayController::Current();
    return sevenDay != nullptr && sevenDay->IsShowing();
  });
}

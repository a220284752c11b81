// WholeGameState: what the whole game, booted in a test's own process, leaves
// behind in process-wide state (the battle's, and the hooks every later
// folder sets), reset before and after each test so that tests do not see
// each other.
//
//   void SetUp() override { ResetWholeGameState(); }
#pragma once

#include "../unit/battle/level/BattleTestState.h"
#include "meta/home/UIMainView.h"
#include "meta/rank/UIRankView.h"
#include "meta/guide/GuideController.h"
#include "meta/shop/ShopInstall.h"
#include "story/OperaController.h"
#include "story/StoryController.h"
#include "versus/MatchEndController.h"
#include "versus/UIMatchingCDView.h"
#include "versus/UIMatchingResultView.h"
#include "versus/VersusStages.h"

inline void ResetWholeGameState() {
  ResetBattleTestState();
  StoryController::Hooks = {};
  OperaController::Hooks = {};
  UIMainView::Hooks = {};
  ShopInstall::ClearHooks();
  UIRankView::Hooks = {};
  VersusStages::Hooks = {};
  GuideController::Hooks = {};
  MatchEndController::Hooks = {};
}

// BattleTestState: the process-wide state a battle test leaves behind (boot
// stages, controller catalog, asset cache, pools, tables, room hooks), reset
// before and after each test so that tests do not see each other.
#pragma once

#include "battle/RoomManager.h"
#include "foundation/ControllerCatalog.h"
#include "foundation/GameManager.h"
#include "foundation/PoolManager.h"
#include "foundation/ResourcesManager.h"
#include "tables/DataModuleManger.h"

inline void ResetBattleTestState() {
  GameManager::ClearStages();
  ControllerCatalog::Game().Clear();
  ResourcesManager::Clear();
  PoolManager::listPool.clear();
  PoolManager::listQueue.clear();
  DataModuleManger::getInstance().ClearAll();
  RoomManager::Hooks = {};
}

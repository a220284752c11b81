/*
 * Runs a despawn timer from enable to disable, so each enable starts a full count.
 */
#include "foundation/AutoDeSpawn.h"

#include "foundation/PoolManager.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Waits.h"

void AutoDeSpawn::OnEnable() {
  MonoBase::OnEnable();
  platform::Engine* engine = platform::Engine::Get();
  if (engine != nullptr) task = engine->Routines().Start(YieldDeSpawn());
}

void AutoDeSpawn::OnDisable() {
  task.Stop();
  task = {};
  MonoBase::OnDisable();
}

platform::Task<void> AutoDeSpawn::YieldDeSpawn() {
  co_await platform::WaitForSeconds(time);
  // Dropped first, so that if Despawn disables this component, OnDisable does not stop the routine
  // it is called from.
  task = {};
  PoolManager::Despawn(GetNode());
}

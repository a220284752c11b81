/*
 * Runs one timed despawn per enable, with the handle shared between the routine and OnDisable.
 */
#include "foundation/AutoDeSpawn.h"

#include "foundation/PoolManager.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Waits.h"

void AutoDeSpawn::OnEnable() {
  MonoBase::OnEnable();
  if (platform::Engine::Get() != nullptr) task = routines.Start(YieldDeSpawn(), "AutoDeSpawn::YieldDeSpawn");
}

void AutoDeSpawn::OnDisable() {
  task.Stop();
  task = {};
  MonoBase::OnDisable();
}

platform::Task<void> AutoDeSpawn::YieldDeSpawn() {
  co_await platform::WaitForSeconds(time);
  // Cleared first, so an OnDisable during Despawn does not stop this routine.
  task = {};
  PoolManager::Despawn(GetNode());
}

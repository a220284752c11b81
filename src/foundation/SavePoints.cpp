#include "foundation/SavePoints.h"

#include "foundation/ControllerManager.h"
#include "foundation/GameBoot.h"
#include "foundation/GameClock.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

SavePoints::SavePoints(GameManager& game, const std::unique_ptr<ControllerManager>& registry, GameClock& clock)
    : game(game), registry(registry), clock(clock) {}

void SavePoints::SavePoint(const char* what) {
  if (SavePoints* saves = Instance()) saves->SaveNow(what);
}

void SavePoints::SaveData() {
  if (!registry) return;
  registry->SaveAllData();
  GameBoot::RunHook(GameStage::PlayerInfoSave, game);
  GameBoot::RunHook(GameStage::MatchingSave, game);
}

void SavePoints::SaveNow(const char* what) {
  if (!registry) return;
  SaveData();
  // With the time it was made: after a kill, the time away (power, the
  // cool-down) counts from this save point, not again from the one before.
  clock.SaveOfflineTime();
  platform::Engine* engine = platform::Engine::Get();
  if (engine && !engine->Prefs().Flush()) {
    platform::Log::Warning("GameManager: the save point after {} did not reach the disk", what);
    return;
  }
  platform::Log::Info("GameManager: saved after {}", what);
}

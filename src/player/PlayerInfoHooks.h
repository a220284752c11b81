// PlayerInfoHooks: what the player profile asks of the folders that sit below
// it (popup boxes in ui/, the rank controller in meta/), and where tests step
// in for the engine's services. The boot wires the first two; an empty one is
// an empty stage.
//
//   player->Hooks.ShowItemBox = [](const ReceivedItemBox& box) { PopupBoxManager::Show(ToBoxData(box)); };
//   player->Hooks.SetLastRank = [rank](int index) { rank->LastRank = index; };
//
// Empty PlaySound, StartRoutine and LoadItemAtlas use SoundManager, the running
// engine's routine runner and ResourcesManager::GetSpriteAtlas.
#pragma once

#include "foundation/SoundName.h"
#include "platform/assets/SpriteAtlas.h"
#include "platform/routine/Task.h"
#include "player/ReceivedItemBox.h"

#include <functional>
#include <string>

struct PlayerInfoHooks {
  std::function<void(SoundName)> PlaySound;
  // Queues the received-item box (it is shown when the boxes before it are closed).
  std::function<void(const ReceivedItemBox&)> ShowItemBox;
  // The rank controller's LastRank (the place the rank view animates from).
  std::function<void(int)> SetLastRank;
  std::function<void(platform::Task<void>)> StartRoutine;
  // Loads (or finds cached) the atlas of that name.
  std::function<platform::Task<platform::SpriteAtlasRef>(std::string)> LoadItemAtlas;
};

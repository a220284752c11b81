// PlayerInfoHooks: what the player profile asks of the folders that sit below
// it (popup boxes in ui/, the rank controller in meta/), and where tests step
// in for the engine's services. The later folders set them once on
// PlayerStages::Hooks, which every restored profile is given; an empty one is
// an empty stage.
//
//   PlayerStages::Hooks.ShowItemBox.Set([](const ReceivedItemBox& box) { PopupBoxManager::Show(...); });
//   player->Hooks.SetLastRank.Set([rank](int index) { rank->LastRank = index; });   // a test
//
// Empty PlaySound, StartRoutine and LoadItemAtlas use SoundManager, the
// profile's own routines (on the running engine) and ResourcesManager::GetSpriteAtlas.
#pragma once

#include "foundation/Hook.h"
#include "foundation/SoundName.h"
#include "platform/assets/SpriteAtlas.h"
#include "platform/routine/Task.h"
#include "player/ReceivedItemBox.h"

#include <string>

struct PlayerInfoHooks {
  Hook<void(SoundName)> PlaySound;
  // Queues the received-item box (it is shown when the boxes before it are closed).
  Hook<void(const ReceivedItemBox&)> ShowItemBox;
  // The rank controller's LastRank (the place the rank view animates from).
  Hook<void(int)> SetLastRank;
  Hook<void(platform::Task<void>)> StartRoutine;
  // Loads (or finds cached) the atlas of that name.
  Hook<platform::Task<platform::SpriteAtlasRef>(std::string)> LoadItemAtlas;
};

// PlayerInfoHooks: what the player profile asks of the parts of the game that
// sit below it (sound, popup boxes, the season ranking's controller) or that
// the boot owns (the routine runner, the atlas cache). The boot wires them once
// the profile is restored; an empty hook is an empty stage.
//
//   player->Hooks.PlaySound = [](SoundName name) { SoundManager::getInstance().PlaySound(name, false); };
//   player->Hooks.ShowItemBox = [](const ReceivedItemBox& box) { PopupBoxManager::Show(ToBoxData(box)); };
//   player->Hooks.SetLastRank = [rank](int index) { rank->LastRank = index; };
//
// An empty StartRoutine falls back to the running engine's routine runner. An
// empty LoadItemAtlas skips the wait for the atlas: the box gets the sprite's
// name only. The boot wires it to the resource cache:
//
//   player->Hooks.LoadItemAtlas = &ResourcesManager::GetSpriteAtlas;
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

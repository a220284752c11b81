// ActorInfo: the identity of an actor: id, display name, equipped head (its
// id and its picture) and the heads unlocked so far. Robots use it as it is;
// the local player's PlayerInfo derives from it.
//
//   ActorInfo robot(-3, "小林", "head_07");          // robots: (id, name, icon)
//   ActorInfo player(1001, "aaaaaaaaaa", 1);         // the player: (id, name, headId)
//   player.InitHead();                               // default heads, Icon from head 1
//   player.ActionOnHeadCHange.Add(onHead);
//   player.UnlockHead(4);
//   player.ChangeHead(4);                            // raises ActionOnHeadCHange("head_04")
//
// In documents only ID, Name, Icon, EquipHeadId and ListUnlockHead are written
// and read. ID, Name and Icon are for everybody to read; only the class and its
// descendants assign them (SetName, SetIcon, ChangeHead).
#pragma once

#include "foundation/MulticastAction.h"
#include "platform/json/JsonMembers.h"
#include "player/IActor.h"

#include <string>
#include <vector>

class ActorInfo : public IActor {
 public:
  // For the JSON reader: everything empty, to be filled from a document.
  ActorInfo() = default;
  ActorInfo(int id, std::string name, std::string icon);
  ActorInfo(int id, std::string name, int headId);

  int GetID() const override { return ID; }

  // Unlocks every head marked unlocked-by-default (head table order), then
  // takes Icon from the equipped head's row.
  void InitHead();
  // Appends `id` unless it is unlocked already.
  void UnlockHead(int id);
  bool IsHeadUnlock(int id) const;
  // Nothing happens for the equipped head, a locked head or a head without a row.
  void ChangeHead(int id);
  void SetName(const std::string& name);
  // No event: robots and restored profiles set their picture quietly.
  void SetIcon(const std::string& icon);

  int ID = 0;
  std::string Name;
  std::string Icon;
  int EquipHeadId = 0;
  std::vector<int> ListUnlockHead;

  MulticastAction<const std::string&> ActionOnHeadCHange;  // the new head picture
  MulticastAction<const std::string&> ActionOnNameCHange;  // the new name

  GAME_JSON_MEMBERS(ActorInfo, ID, Name, Icon, EquipHeadId, ListUnlockHead)
};

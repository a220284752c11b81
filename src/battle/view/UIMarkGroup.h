// UIMarkGroup: a player card's row of marks, one per group of the current
// picture, each following the card's actor. Rebuilding reuses the marks it
// has and makes the missing ones from the "UIMarkItem" template.
//
//   {"type": "UIMarkGroup"}                                  // on the row's node
//   Start(group->RefreshMark(robotData, 1101, 4));           // four marks, none found
#pragma once

#include "foundation/MonoBase.h"
#include "platform/routine/Task.h"
#include "platform/scene/Ref.h"

#include <vector>

class ActorBattleData;
class UIMarkItem;

class UIMarkGroup : public MonoBase {
 public:
  static constexpr const char* ClassName = "UIMarkGroup";

  std::vector<platform::Ref<UIMarkItem>> listMarkItem;

  platform::Task<void> RefreshMark(ActorBattleData* actorBattleData, int levelItemId, int findTotal);
};

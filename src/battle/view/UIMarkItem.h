// UIMarkItem: one mark of a player card's row, standing for one group of one
// picture. It follows one actor: when that actor finds its group in its
// picture, the tick shows. The rows are how the player sees the robots'
// progress in a versus round.
//
//   mark->RefreshItem(robotData, 1101, 3);   // robot's group 3 of picture 1101, not found
//   EventManager::TriggerActionOnActorFind(robotId, 1101, 3);
//   mark->IsFind();                           // true
#pragma once

#include "ui/UIBase.h"

namespace platform {
class Image;
}
class ActorBattleData;

class UIMarkItem : public UIBase {
 public:
  static constexpr const char* ClassName = "UIMarkItem";

  UIMarkItem() {
    Bind(picIcon, "picIcon");
    Bind(picFind, "picFind");
  }

  platform::Image* picIcon = nullptr;
  platform::Image* picFind = nullptr;
  int GroupIndex = 0;
  bool isFind = false;
  ActorBattleData* actorBattleData = nullptr;
  int findItemId = 0;

  void RefreshItem(ActorBattleData* actor, int findItemId, int groupIndex);
  bool IsFind() const { return isFind; }
  void SetIsFind(bool value);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnActionOnActorFind(int actorId, int levelId, int groupIndex);

 private:
  void Subscribe(bool on);
  bool subscribed_ = false;
  int actorId_ = 0;
};

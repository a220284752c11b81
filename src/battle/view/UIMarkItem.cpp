/*
 * Keeps one mark's tick in step with the find event. RefreshItem stores which actor, picture and
 * group the mark stands for and clears the tick; the handler sets it once a find matches all
 * three. The mark listens only between enable and disable, so a find raised outside that time does
 * not reach it.
 */
#include "battle/view/UIMarkItem.h"

#include "battle/room/ActorBattleData.h"
#include "foundation/EventManager.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"

void UIMarkItem::RefreshItem(ActorBattleData* actor, int levelItemId, int groupIndex) {
  actorBattleData = actor;
  actorId_ = actor ? actor->ID() : 0;
  findItemId = levelItemId;
  GroupIndex = groupIndex;
  SetIsFind(false);
}

void UIMarkItem::SetIsFind(bool value) {
  isFind = value;
  if (picFind) picFind->GetNode()->SetActive(value);
}

void UIMarkItem::OnEnable() {
  UIBase::OnEnable();
  Subscribe(true);
}

void UIMarkItem::OnDisable() {
  UIBase::OnDisable();
  Subscribe(false);
}

void UIMarkItem::OnDestroy() {
  Subscribe(false);
}

void UIMarkItem::Subscribe(bool on) {
  // Keeps adds and removes paired: OnDestroy after OnDisable returns here, and a repeated enable
  // adds no second listener.
  if (on == subscribed_) return;
  subscribed_ = on;
  auto find = GameAction<int, int, int>::Bind(this, &UIMarkItem::OnActionOnActorFind);
  if (on)
    EventManager::ActionOnActorFind.Add(find);
  else
    EventManager::ActionOnActorFind.Remove(find);
}

void UIMarkItem::OnActionOnActorFind(int actorId, int levelId, int groupIndex) {
  // The cached id: a card of a released room is never read.
  if (actorBattleData == nullptr || actorId_ != actorId) return;
  if (levelId == findItemId && groupIndex == GroupIndex) SetIsFind(true);
}

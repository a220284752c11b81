/*
 * Grows the row to the wanted length, then binds each mark to the actor and one group before
 * showing it.
 */
#include "battle/view/UIMarkGroup.h"

#include "battle/view/ItemList.h"
#include "battle/view/UIMarkItem.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <cstddef>

platform::Task<void> UIMarkGroup::RefreshMark(ActorBattleData* actorBattleData, int levelItemId,
                                              int findTotal) {
  platform::Ref<UIMarkGroup> self = this;
  // A negative total becomes 0; cast directly it would be a huge count.
  const std::size_t count = static_cast<std::size_t>(std::max(findTotal, 0));
  if (!co_await ItemList::Grow(GetNode(), listMarkItem, count, "UIMarkGroup") || !self) co_return;
  for (std::size_t i = 0; i < std::min(count, listMarkItem.size()); ++i) {
    UIMarkItem& mark = *listMarkItem[i];
    // Groups count from 1: a findTotal of 4 gives groups 1 to 4.
    mark.RefreshItem(actorBattleData, levelItemId, static_cast<int>(i) + 1);
    mark.GetNode()->SetActive(true);
  }
}

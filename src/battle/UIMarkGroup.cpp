/*
 * Shows a row of findTotal marks for one actor and one level item, reusing the marks already in
 * listMarkItem and instantiating only the shortfall from a prefab loaded on demand.
 */
#include "battle/UIMarkGroup.h"

#include "battle/UIMarkItem.h"
#include "foundation/GameTool.h"
#include "foundation/ResourcesManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"

#include <exception>

platform::Task<void> UIMarkGroup::RefreshMark(ActorBattleData* actorBattleData, int levelItemId,
                                              int findTotal) {
  // Tells after the await whether this group was destroyed while the prefab loaded.
  platform::Ref<UIMarkGroup> self = this;
  // Empty references must go first, since the loops below dereference every entry.
  std::erase_if(listMarkItem, [](const auto& mark) { return !mark; });
  // Hides the whole row so that surplus marks stay hidden: with 8 marks and a findTotal of 5, the
  // last three are not shown again.
  for (const auto& mark : listMarkItem) mark->GetNode()->SetActive(false);
  PrefabRef prefab;
  if (static_cast<int>(listMarkItem.size()) < findTotal) {
    try {
      prefab = co_await ResourcesManager::GetViewTran(UIMarkItem::ClassName, false);
    } catch (const std::exception& error) {
      platform::Log::Error("UIMarkGroup: the mark row stays short: {}", error.what());
    }
    if (!self) co_return;
  }
  for (int i = 1; i <= findTotal; ++i) {
    if (i > static_cast<int>(listMarkItem.size())) {
      UIMarkItem* made = prefab ? ResourcesManager::Instantiate<UIMarkItem>(prefab, GetNode()) : nullptr;
      // After a failed load the existing marks are still refreshed, and the row ends at the first
      // one that can't be made.
      if (made == nullptr) break;
      GameTool::InitTrans(made->GetNode());
      listMarkItem.emplace_back(made);
    }
    UIMarkItem& mark = *listMarkItem[i - 1];
    mark.RefreshItem(actorBattleData, levelItemId, i);
    mark.GetNode()->SetActive(true);
  }
}

// ItemList: grows a view's list of items made from one item template (named by
// the item class) under a parent node. The list keeps the items it has: dead
// ones leave it, those past `count` are hidden, the missing ones are made. The
// caller then refreshes and shows the first `count`, as many as the list holds.
//
//   if (!co_await ItemList::Grow(groupMaker, listBottomMarkitem, findTotal, "UIBattleView")) co_return;
//   for (std::size_t i = 0; i < std::min(count, list.size()); ++i) list[i]->RefreshItem(i + 1);
#pragma once

#include "foundation/GameTool.h"
#include "foundation/ResourcesManager.h"
#include "platform/core/Log.h"
#include "platform/routine/Task.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"

#include <cstddef>
#include <exception>
#include <string>
#include <vector>

namespace ItemList {

// False when `parent` went away while the template loaded: the list belongs to
// it (or to a component above it) and must not be touched any more. A template
// that fails to load leaves the list short, logged under `owner`.
template <typename T>
platform::Task<bool> Grow(platform::Node* parent, std::vector<platform::Ref<T>>& list, std::size_t count,
                          std::string owner) {
  platform::NodeRef alive = parent;
  std::erase_if(list, [](const auto& item) { return !item; });
  for (std::size_t i = count; i < list.size(); ++i) list[i]->GetNode()->SetActive(false);
  if (list.size() >= count) co_return true;
  PrefabRef prefab;
  try {
    prefab = co_await ResourcesManager::GetViewTran(T::ClassName, false);
  } catch (const std::exception& error) {
    platform::Log::Error("{}: the {} list stays short: {}", owner, T::ClassName, error.what());
  }
  if (!alive) co_return false;
  while (prefab && list.size() < count) {
    T* made = ResourcesManager::Instantiate<T>(prefab, parent);
    if (made == nullptr) break;
    GameTool::InitTrans(made->GetNode());
    list.emplace_back(made);
  }
  co_return true;
}

}  // namespace ItemList

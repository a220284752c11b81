// PrefabRef: a parsed template (".prefab" file) as the asset cache holds it,
// shared by everyone who makes copies of it.
//
//   PrefabRef prefab = co_await ResourcesManager::GetView<UIMainView>(true);
//   UIMainView* main = ResourcesManager::Instantiate<UIMainView>(prefab, uiRoot);
#pragma once

#include "platform/scene/Prefab.h"

#include <memory>

using PrefabRef = std::shared_ptr<const platform::Prefab>;

// UIClickErrorItem: the marker that a wrong tap leaves where it hit. A pooled
// item ("Prefab/UI/Item/UIClickErrorItem"): its template carries an
// AutoDeSpawn that sends it back to the pool, and a short pop of its scale.
//
//   co_await PoolManager::SpawnNode(UIClickErrorItem::ClassName, GameConfig::UIItemPath, world, uiRoot);
#pragma once

#include "foundation/MonoBase.h"

class UIClickErrorItem : public MonoBase {
 public:
  static constexpr const char* ClassName = "UIClickErrorItem";

  void OnEnable() override;
};

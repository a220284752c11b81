// UIPenaltyItem: the "-30" that rises where the penalising tap hit, when a
// penalty takes time from a player playing alone. A pooled item
// ("Prefab/UI/Item/UIPenaltyItem") with a child text "lblNum"; its template's
// AutoDeSpawn returns it to the pool after a second.
//
//   UIPenaltyItem* item = co_await PoolManager::Spawn<UIPenaltyItem>(UIPenaltyItem::ClassName, ...);
//   item->Show(30);   // "-30"
#pragma once

#include "foundation/MonoBase.h"
#include "platform/scene/Ref.h"

namespace platform {
class Text;
}

class UIPenaltyItem : public MonoBase {
 public:
  static constexpr const char* ClassName = "UIPenaltyItem";

  void Show(int seconds);

 private:
  platform::Ref<platform::Text> lblNum;
};

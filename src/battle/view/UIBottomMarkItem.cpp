/*
 * Switches a slot between empty and found by toggling its images, whose active state is the only
 * record of a find; a special sprite is loaded afterwards by a coroutine.
 */
#include "battle/view/UIBottomMarkItem.h"

#include "foundation/GameConfig.h"
#include "foundation/ResourcesManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"

namespace {

void SetShown(platform::Image* image, bool shown) {
  if (image) image->GetNode()->SetActive(shown);
}

platform::Task<void> YieldSpecialIcon(platform::Ref<UIBottomMarkItem> mark, std::string icon) {
  platform::SpriteAtlasRef atlas = co_await ResourcesManager::GetSpriteAtlas(GameConfig::AtlasPublic);
  // The slot may be destroyed while the atlas loads, so it is checked again after the wait.
  if (!mark || mark->picIcon == nullptr) co_return;
  if (platform::SpriteRef sprite = atlas ? atlas->GetSprite(icon) : nullptr)
    mark->picIcon->SetSprite(sprite);
  else
    platform::Log::Warning("UIBottomMarkItem: no sprite '{}' in {}", icon, GameConfig::AtlasPublic);
}

}  // namespace

void UIBottomMarkItem::RefreshItem(int index) {
  Index = index;
  SetShown(picFindFlag, false);
  SetShown(picIcon, false);
  SetShown(picBg2, true);
}

void UIBottomMarkItem::SetFind() {
  SetShown(picBg2, false);
  SetShown(picFindFlag, true);
}

bool UIBottomMarkItem::IsFind() const {
  // Either image counts, since a special item's landing shows picIcon without touching
  // picFindFlag.
  return (picFindFlag && picFindFlag->GetNode()->ActiveSelf()) ||
         (picIcon && picIcon->GetNode()->ActiveSelf());
}

void UIBottomMarkItem::RefreshSpecialItem() {
  SetShown(picBg2, false);
  SetShown(picIcon, true);
  // picIcon is already active, so IsFind is true before the sprite arrives; without a name it
  // keeps its current sprite.
  if (specialIcon.empty()) return;
  routines_.Start(YieldSpecialIcon(this, specialIcon), "UIBottomMarkItem::YieldSpecialIcon");
}

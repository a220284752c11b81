/*
 * Fills a slot with its group's silhouette, loaded in a routine so the slot can appear before the
 * picture arrives.
 */
#include "battle/search/UIBottomSearchItem.h"

#include "foundation/GameConfig.h"
#include "foundation/ResourcesManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "tables/modules/SearchElementDataModule.h"

#include <exception>
#include <string>

namespace {

// Takes the name by value and the slot by reference handle, since both are used after the load,
// when the caller has long returned. A failed load is logged and sets an empty sprite.
platform::Task<void> YieldShadow(platform::Ref<UIBottomSearchItem> slot, int groupIndex, std::string name) {
  platform::SpriteRef sprite;
  try {
    sprite = co_await ResourcesManager::GetSprite(name, GameConfig::SearchElement, GameConfig::fileExtPng);
  } catch (const std::exception& error) {
    platform::Log::Warning("UIBottomSearchItem: no silhouette {}: {}", name, error.what());
  }
  // The slot may show another group by now.
  if (!slot || slot->SearchElementGroupIndex != groupIndex || slot->picIcon == nullptr) co_return;
  slot->picIcon->SetSprite(sprite);
}

}  // namespace

void UIBottomSearchItem::RefreshItem(int groupIndex) {
  UIBottomSearchBase::RefreshItem(groupIndex);
  // Cleared first, so the previous group's silhouette does not stand for the new one during the
  // load or when the row is missing.
  if (picIcon) picIcon->SetSprite(nullptr);
  if (!searchElementData) return;
  routines.Start(YieldShadow(this, groupIndex, searchElementData->DataTemp->ShadowImage.str()),
                 "the silhouette");
}

/*
 * Shows the clue icons of chapter games, tinted by whether the player has completed each game.
 * FillList matches a list of items to a map of icons, reusing old items and creating the
 * shortfall, and awaits RefreshItem for each in map order. Both coroutines can resume after their
 * view is gone, so they test a reference taken before the first await.
 */
#include "battle/UISpecialCluesItem.h"

#include "battle/LevelEndTools.h"
#include "battle/RoomManager.h"
#include "foundation/GameConfig.h"
#include "foundation/GameTool.h"
#include "foundation/ResourcesManager.h"
#include "platform/assets/SpriteAtlas.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "player/PlayerInfo.h"

#include <exception>
#include <utility>

UISpecialCluesItem::UISpecialCluesItem() {
  Bind(picIcon, "picIcon");
}

// The icon name is taken by value, so the coroutine holds its own copy while the atlas loads.
platform::Task<void> UISpecialCluesItem::RefreshItem(int chapterGameId, std::string icon) {
  ChapterGameId = chapterGameId;
  platform::Ref<UISpecialCluesItem> self = this;
  platform::SpriteAtlasRef atlas = co_await ResourcesManager::GetSpriteAtlas(GameConfig::AtlasPublic);
  // self is tested first because picIcon is a member and can't be read once the item is destroyed.
  if (!self || picIcon == nullptr) co_return;
  // A missing atlas or sprite is only logged: the item keeps its previous picture and still gets
  // its tint.
  if (platform::SpriteRef sprite = atlas ? atlas->GetSprite(icon) : nullptr)
    picIcon->SetSprite(sprite);
  else
    platform::Log::Warning("UISpecialCluesItem: no sprite '{}' in {}", icon, GameConfig::AtlasPublic);
  RoomManager* room = RoomManager::Current();
  PlayerInfo* player = LevelEndTools::Player();
  // Without a room or a player the game counts as not complete and the icon turns gray.
  const bool complete = room && player && player->IsChapterGameIdComplete(room->ChapterID, chapterGameId);
  picIcon->color = complete ? normal : gray;
}

// The icons are copied but listItem is a reference, so the caller's list must outlive the call or
// disappear together with the parent node.
platform::Task<void> UISpecialCluesItem::FillList(platform::Node* parent,
                                                  std::vector<platform::Ref<UISpecialCluesItem>>& listItem,
                                                  tsl::ordered_map<int, std::string> icons) {
  platform::NodeRef owner = parent;
  std::erase_if(listItem, [](const auto& item) { return !item; });
  // Hides the surplus: with 5 items and 3 icons, indices 3 and 4 are switched off. With fewer
  // items than icons the loop does not run.
  for (std::size_t i = icons.size(); i < listItem.size(); ++i) listItem[i]->GetNode()->SetActive(false);
  PrefabRef prefab;
  if (listItem.size() < icons.size()) {
    try {
      prefab = co_await ResourcesManager::GetViewTran(ClassName, false);
    } catch (const std::exception& error) {
      platform::Log::Error("UISpecialCluesItem: the clue list stays short: {}", error.what());
    }
    // The list belongs to the view under `parent`: gone with it.
    if (!owner) co_return;
  }
  std::size_t index = 0;
  for (const auto& [chapterGameId, icon] : icons) {
    if (index >= listItem.size()) {
      UISpecialCluesItem* made =
          prefab && parent ? ResourcesManager::Instantiate<UISpecialCluesItem>(prefab, parent) : nullptr;
      if (made == nullptr) break;
      GameTool::InitTrans(made->GetNode());
      listItem.emplace_back(made);
    }
    // A copy of the reference, so that changes to the list during the await below can't invalidate
    // it.
    platform::Ref<UISpecialCluesItem> item = listItem[index++];
    item->GetNode()->SetActive(true);
    // Items are filled one after another, which keeps them in map order. The view can close during
    // any of these waits, hence the check after each.
    co_await item->RefreshItem(chapterGameId, icon);
    if (!owner) co_return;
  }
}

/*
 * Fills a clue list one item at a time. FillList grows the item vector to the number of icons,
 * then gives each item its chapter before awaiting RefreshItem, which tests completion against
 * that chapter. After each await the code checks whether it may go on, since the view can go away
 * during the wait.
 */
#include "battle/levelend/UISpecialCluesItem.h"

#include "battle/view/ItemList.h"
#include "battle/levelend/LevelEndTools.h"
#include "battle/room/RoomManager.h"
#include "foundation/GameConfig.h"
#include "foundation/ResourcesManager.h"
#include "platform/assets/SpriteAtlas.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "player/PlayerInfo.h"

#include <utility>

UISpecialCluesItem::UISpecialCluesItem() {
  Bind(picIcon, "picIcon");
}

platform::Task<void> UISpecialCluesItem::RefreshItem(int chapterGameId, std::string icon) {
  ChapterGameId = chapterGameId;
  // Tested after the wait, because the item may be destroyed while the atlas loads.
  platform::Ref<UISpecialCluesItem> self = this;
  platform::SpriteAtlasRef atlas = co_await ResourcesManager::GetSpriteAtlas(GameConfig::AtlasPublic);
  if (!self || picIcon == nullptr) co_return;
  // A missing atlas and a missing sprite end the same way: the old picture stays and the tint
  // below is still applied.
  if (platform::SpriteRef sprite = atlas ? atlas->GetSprite(icon) : nullptr)
    picIcon->SetSprite(sprite);
  else
    platform::Log::Warning("UISpecialCluesItem: no sprite '{}' in {}", icon, GameConfig::AtlasPublic);
  PlayerInfo* player = LevelEndTools::Player();
  const bool complete = player && player->IsChapterGameIdComplete(ChapterId, chapterGameId);
  picIcon->color = complete ? normal : gray;
}

platform::Task<void> UISpecialCluesItem::FillList(platform::Node* parent,
                                                  std::vector<platform::Ref<UISpecialCluesItem>>& listItem,
                                                  int chapterId, tsl::ordered_map<int, std::string> icons) {
  // The list belongs to the view under `parent`: gone with it.
  platform::NodeRef owner = parent;
  if (!co_await ItemList::Grow(parent, listItem, icons.size(), "UISpecialCluesItem")) co_return;
  std::size_t index = 0;
  for (const auto& [chapterGameId, icon] : icons) {
    // Checked on each turn, since the vector belongs to the caller and may change during an await.
    if (index >= listItem.size()) break;
    platform::Ref<UISpecialCluesItem> item = listItem[index++];
    item->GetNode()->SetActive(true);
    item->ChapterId = chapterId;
    co_await item->RefreshItem(chapterGameId, icon);
    // Must come before the next turn, which reads listItem again.
    if (!owner) co_return;
  }
}

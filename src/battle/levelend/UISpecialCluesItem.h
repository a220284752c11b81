// UISpecialCluesItem: one special clue of a chapter in a clue list: the
// clue's picture from "AtlasPublic", in its colours once the player has
// completed the chapter game that holds it, else as a dark silhouette.
// Items are made from "Prefab/UI/Item/UISpecialCluesItem.prefab".
//
//   co_await item->RefreshItem(102, "clue_ticket");
//   co_await UISpecialCluesItem::FillList(content, listItem, 1, LevelEndTools::GetChapterSpecialIcon(1));
#pragma once

#include "platform/core/Math.h"
#include "platform/routine/Task.h"
#include "platform/scene/Ref.h"
#include "ui/UIBase.h"

#include <tsl/ordered_map.h>

#include <string>
#include <vector>

namespace platform {
class Image;
class Node;
}  // namespace platform

class UISpecialCluesItem : public UIBase {
 public:
  static constexpr const char* ClassName = "UISpecialCluesItem";
  static constexpr platform::Color normal{1, 1, 1, 1};
  static constexpr platform::Color gray{0, 0, 0, 0.5f};

  UISpecialCluesItem();

  platform::Image* picIcon = nullptr;
  int ChapterGameId = 0;
  // The chapter of the clues, which says whose chapter games are complete.
  int ChapterId = 0;

  platform::Task<void> RefreshItem(int chapterGameId, std::string icon);

  // Lists the clues under `parent`: existing items are reused, missing ones
  // made from the template with their local transform reset, items beyond
  // the clues hidden.
  static platform::Task<void> FillList(platform::Node* parent,
                                       std::vector<platform::Ref<UISpecialCluesItem>>& listItem, int chapterId,
                                       tsl::ordered_map<int, std::string> icons);
};

// LevelEndTools: the small pieces the end views share: the player's profile,
// the table rows they show, the chapter's special clues, the reward items that
// count up, one line of encouragement, and the seams of LevelEndHooks with
// their empty stages.
//
//   auto clues = LevelEndTools::GetChapterSpecialIcon(chapterId);   // game id -> icon
//   co_await LevelEndTools::FillRewardItems({item1, item2}, row->dicReward);
//   lblLoseText->SetText(LevelEndTools::PickLine(GameConfig::ListWinExcitationText()));
//   auto [found, total] = LevelEndTools::FoundOfTotal(room);
//   lblLoseText->SetText(LevelEndTools::PickLine(LevelEndTools::LoseLines(found, total)));
//   LevelEndTools::ShowVideo("LevelEndVideo", [] { PayDoubleGold(); });
#pragma once

#include "battle/levelend/LevelEndHooks.h"
#include "foundation/SoundName.h"
#include "platform/assets/SpriteAtlas.h"
#include "platform/routine/Task.h"

#include <tsl/ordered_map.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class Component;
class Node;
}  // namespace platform
class PlayerInfo;
class RoomManager;
class ChapterGameDataItem;
class ChaptersDataItem;
class ItemDataItem;

class LevelEndTools {
 public:
  LevelEndTools() = delete;

  // Seconds a reward count takes to roll up from 0.
  static constexpr float kRewardRollSeconds = 0.8f;

  // The seams of the end views to later folders, each set once.
  static inline LevelEndHooks Hooks;

  // The run's profile (PlayerStages).
  static PlayerInfo* Player();
  // Rows by id; nullptr (logged) when the table or the row is missing.
  static std::shared_ptr<ChapterGameDataItem> ChapterGameRow(int chapterGameId);
  static std::shared_ptr<ChaptersDataItem> ChapterRow(int chapterId);
  static std::shared_ptr<ItemDataItem> ItemRow(int itemId);

  // Chapter game id -> SpecialIcon of its picture, for every game of the
  // chapter (in the chapter's order) whose Level row names one.
  static tsl::ordered_map<int, std::string> GetChapterSpecialIcon(int chapterId);
  // The first game of the chapter not yet completed, or -1.
  static int GetNextChapterGame(int chapterId);

  // Fills the "RewardItem{n}" nodes from the reward (item id -> count, map
  // order): item i is shown when the reward has an i-th entry; each shows the
  // item's name, its icon from "AtlasGameItem" and its count rolling up.
  // An item id without a row leaves its reward item as it was.
  static platform::Task<void> FillRewardItems(std::vector<platform::Node*> items,
                                              tsl::ordered_map<int, int> reward);
  // The sprite atlas `name`; nullptr, logged as `who`'s error, when it cannot be loaded.
  static platform::Task<platform::SpriteAtlasRef> LoadAtlas(std::string name, std::string who);

  // One line drawn uniformly; empty for an empty list.
  static std::string PickLine(const std::vector<std::string>& lines);
  // The lines a lost game may say: "差一点就成功了" only once two thirds of
  // the items were found (2 of 3, 5 of 7), else the ones that do not say it.
  static std::vector<std::string> LoseLines(int found, int total);
  // The player's finds in the room and every item the game asks for
  // (a find level's total, a search game's drawn count); 0 and 0 without a room.
  static std::pair<int, int> FoundOfTotal(const RoomManager* room);
  // How the resurrection view counts the detectives: in 万, as one says a
  // large rough number (121982 -> "12万", 95000 -> "10万"; below 10 000 as it is).
  static std::string RoughCount(int count);

  // --- the seams, with their empty stages ---
  static void ShowVideo(const std::string& trigger, std::function<void()> onRewarded);
  static void ShowNoPowerTip(std::function<void()> callBack);
  static void LogEvent(const std::string& name, const std::string& value);

  static void PlaySound(SoundName sound);
  static void SetShown(platform::Component* element, bool isShow);
  static void SetShown(platform::Node* node, bool isShow);
};

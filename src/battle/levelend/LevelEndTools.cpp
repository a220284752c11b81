/*
 * Gathers the helpers that the level-end views share: table rows, reward slots, losing lines,
 * counts and calls to outside services. Row lookups go through RowOf, which logs a missing row and
 * returns null, so callers test the result. Story progress and the no-power offer ask their hook
 * first and fall back to a local answer when it is empty. Reward filling is a coroutine that waits
 * for the icon atlas before it touches any slot.
 */
#include "battle/levelend/LevelEndTools.h"

#include "battle/level/BattleManager.h"
#include "battle/view/BattleController.h"
#include "battle/level/LevelManager.h"
#include "battle/levelend/LevelEndHooks.h"
#include "battle/room/ActorBattleData.h"
#include "battle/room/RoomManager.h"
#include "foundation/GameConfig.h"
#include "foundation/GameServices.h"
#include "foundation/GameTool.h"
#include "foundation/ResourcesManager.h"
#include "foundation/SoundManager.h"
#include "platform/assets/SpriteAtlas.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerInfo.h"
#include "player/PlayerStages.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/ChapterGameDataModule.h"
#include "tables/modules/ChaptersDataModule.h"
#include "tables/modules/ItemDataModule.h"
#include "tables/modules/LevelDataModule.h"
#include "ui/PopupBoxManager.h"

#include <exception>
#include <utility>

namespace {

constexpr const char* kNoPowerTip = "您的体力不足";

// The return type is taken from the module's GetData, so one template serves tables with different
// row types. A missing module is reported in the same way as a missing row.
template <typename Module>
auto RowOf(int id, const char* what) -> decltype(std::declval<Module&>().GetData(id)) {
  auto module = DataModuleManger::getInstance().GetDataModule<Module>();
  auto row = module ? module->GetData(id) : nullptr;
  if (!row) platform::Log::Error("LevelEnd: no {} row {}", what, id);
  return row;
}

}  // namespace

PlayerInfo* LevelEndTools::Player() {
  return PlayerStages::GetPlayerInfo();
}

std::shared_ptr<ChapterGameDataItem> LevelEndTools::ChapterGameRow(int chapterGameId) {
  return RowOf<ChapterGameDataModule>(chapterGameId, "ChapterGame");
}

std::shared_ptr<ChaptersDataItem> LevelEndTools::ChapterRow(int chapterId) {
  return RowOf<ChaptersDataModule>(chapterId, "Chapters");
}

std::shared_ptr<ItemDataItem> LevelEndTools::ItemRow(int itemId) {
  return RowOf<ItemDataModule>(itemId, "Item");
}

// Keys are chapter game ids, not level ids, and the ordered map keeps them in the chapter's order.
// Games without a level row or a special icon are left out, so the result can be shorter than the
// chapter.
tsl::ordered_map<int, std::string> LevelEndTools::GetChapterSpecialIcon(int chapterId) {
  tsl::ordered_map<int, std::string> icons;
  auto chapter = ChapterRow(chapterId);
  auto levels = DataModuleManger::getInstance().GetDataModule<LevelDataModule>();
  if (!chapter || !levels) return icons;
  for (int gameId : chapter->ListChapterContent) {
    auto game = ChapterGameRow(gameId);
    auto level = game ? levels->GetData(game->DataTemp->ChapteLevelID) : nullptr;
    if (level && !level->DataTemp->SpecialIcon.empty()) icons[gameId] = level->DataTemp->SpecialIcon;
  }
  return icons;
}

// A set hook decides alone. Otherwise the first uncompleted game in the chapter's order wins: with
// games 11, 12, 13 and only 11 completed, the result is 12. Without a player no game counts as
// completed, so the first is returned; -1 means none is left or the chapter has no row.
int LevelEndTools::GetNextChapterGame(int chapterId) {
  LevelEndHooks& hooks = LevelEndTools::Hooks;
  if (hooks.GetNextChapterGame) return hooks.GetNextChapterGame(chapterId);
  auto chapter = ChapterRow(chapterId);
  PlayerInfo* player = Player();
  if (!chapter) return -1;
  for (int gameId : chapter->ListChapterContent) {
    if (!player || !player->IsChapterGameIdComplete(chapterId, gameId)) return gameId;
  }
  return -1;
}

// Takes its strings by value, since a coroutine can outlive the caller's temporaries while it
// waits. A failed load is logged and becomes a null atlas, so the caller can go on without icons.
platform::Task<platform::SpriteAtlasRef> LevelEndTools::LoadAtlas(std::string name, std::string who) {
  try {
    co_return co_await ResourcesManager::GetSpriteAtlas(name);
  } catch (const std::exception& error) {
    platform::Log::Error("{}: {} is missing: {}", who, name, error.what());
  }
  co_return nullptr;
}

// Pairs slots with rewards in order and hides the slots left over; rewards beyond the last slot
// are not shown. The list and the map are copied for the wait, but the nodes are plain pointers
// and must still exist when the atlas arrives.
platform::Task<void> LevelEndTools::FillRewardItems(std::vector<platform::Node*> items,
                                                    tsl::ordered_map<int, int> reward) {
  const platform::SpriteAtlasRef atlas = co_await LoadAtlas(GameConfig::AtlasGameItem, "LevelEnd rewards");
  auto entry = reward.begin();
  for (std::size_t i = 0; i < items.size(); ++i) {
    platform::Node* item = items[i];
    // A null slot is passed over before a reward is taken, so that reward goes to the next real
    // slot.
    if (item == nullptr) continue;
    const bool hasEntry = entry != reward.end();
    item->SetActive(hasEntry);
    if (!hasEntry) continue;
    const auto [itemId, count] = *entry;
    // Advances before the row test, so a reward without a row uses up its slot and the later ones
    // still follow.
    ++entry;
    auto row = ItemRow(itemId);
    if (!row) continue;
    if (auto* name = GameTool::FindObj<platform::Text>(item, "lblName"))
      name->SetText(row->DataTemp->ItemName.str());
    auto* icon = GameTool::FindObj<platform::Image>(item, "picRewardIcon");
    if (icon && atlas) {
      if (platform::SpriteRef sprite = atlas->GetSprite(row->DataTemp->ItemIcon)) icon->SetSprite(sprite);
    }
    if (auto* num = GameTool::FindObj<platform::Text>(item, "image/lblNum")) {
      // Shows 0 at once, so the template's own text is not seen before the roll sets its first
      // number.
      num->SetText("0");
      GameTool::PlayNumberRollTween(0, count, kRewardRollSeconds, num);
    }
  }
}

std::string LevelEndTools::PickLine(const std::vector<std::string>& lines) {
  // No valid index exists for an empty list, so it is answered before the draw.
  if (lines.empty()) return {};
  return lines[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(lines.size())))];
}

std::vector<std::string> LevelEndTools::LoseLines(int found, int total) {
  const std::vector<std::string>& lines = GameConfig::ListLoseExcitationText();
  // Close means at least two thirds found, multiplied out to avoid integer division: of 10 items,
  // 7 is close (21 >= 20) and 6 is not (18 < 20). A total of 0 is never close.
  const bool close = total > 0 && found * 3 >= total * 2;
  if (close) return lines;
  std::vector<std::string> far;
  // Further away, the lines containing this "so close" phrase are dropped, as they would not fit
  // the result.
  for (const std::string& line : lines)
    if (line.find("差一点") == std::string::npos) far.push_back(line);
  return far;
}

// The total depends on the game type: a find level counts what its pictures hold, other types the
// round's search count. A missing round gives total 0, and a missing actor gives 0 found while the
// total is kept.
std::pair<int, int> LevelEndTools::FoundOfTotal(const RoomManager* room) {
  if (!room) return {0, 0};
  ActorBattleData* self = room->GetActorData(room->PlayerId());
  int total = 0;
  if (room->GameType == GameType::FindLevel) {
    total = room->Round() ? room->Round()->LevelFindTotal() : 0;
  } else if (IScoreRound* round = room->Round()) {
    // A search level asks for the number it drew from its row's range.
    total = round->SearchCount();
  }
  return {self ? self->FindCount : 0, total};
}

// Exact below 10000, then rounded to the nearest ten thousand by adding half a unit before the
// division: 14999 gives "1万" and 15000 gives "2万".
std::string LevelEndTools::RoughCount(int count) {
  if (count < 10000) return std::to_string(count);
  return std::to_string((count + 5000) / 10000) + "万";
}

void LevelEndTools::ShowVideo(const std::string& trigger, std::function<void()> onRewarded) {
  // Without a video service: answered as when no video is available.
  if (!GameServices::Instance().ShowVideo(trigger, std::move(onRewarded)))
    PopupBoxManager::ShowTip(GameConfig::NoVido);
}

// With a hook set, the continuation is handed over to it; without one only the tip appears and
// callBack never runs, so callers must not rely on it.
void LevelEndTools::ShowNoPowerTip(std::function<void()> callBack) {
  LevelEndHooks& hooks = LevelEndTools::Hooks;
  if (hooks.ShowNoPowerTip) {
    hooks.ShowNoPowerTip(std::move(callBack));
    return;
  }
  platform::Log::Info("LevelEnd: ShowNoPowerTip is an empty stage; the continuation is dropped");
  PopupBoxManager::ShowTip(kNoPowerTip);
}

void LevelEndTools::LogEvent(const std::string& name, const std::string& value) {
  GameServices::Instance().LogEvent(name, value);
}

void LevelEndTools::PlaySound(SoundName sound) {
  SoundManager::getInstance().PlaySound(sound, false);
}

// Null is accepted in both overloads, so the result of a lookup can be passed on untested.
void LevelEndTools::SetShown(platform::Component* element, bool isShow) {
  if (element) element->GetNode()->SetActive(isShow);
}

void LevelEndTools::SetShown(platform::Node* node, bool isShow) {
  if (node) node->SetActive(isShow);
}

/*
 * Keeps the story's progress: won games by chapter, completed chapters, and the level and
 * experience of each chapter's search game. A win enters dicStory either early, through
 * RecordChapterGameWin, or when its completion runs; recordedWins marks the early ones so that
 * their completion is not mistaken for a replay. Once all of a chapter's games are held,
 * GrantChapter completes it, pays the reward, opens the next chapter and saves. For restored data,
 * MendRestored belongs before SettleRecordedChapters, because looking up a chapter the table lacks
 * throws.
 */
#include "story/StoryController.h"

#include "foundation/ControllerManager.h"
#include "foundation/GameServices.h"
#include "foundation/SavePoints.h"
#include "foundation/ResourcesManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "player/PlayerInfo.h"
#include "player/PlayerStages.h"
#include "story/UIMainStoryView.h"
#include "story/UIStoryEndView.h"
#include "tables/DataModuleManger.h"
#include "tables/TableDataError.h"
#include "tables/modules/ChapterGameDataModule.h"
#include "tables/modules/LevelDataModule.h"
#include "tables/modules/SearchLevelDataModule.h"
#include "ui/UIManager.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <exception>

namespace {

bool Holds(const std::vector<int>& list, int id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Turns an unregistered table into an exception, so callers use the result without a null test.
template <typename Module>
std::shared_ptr<Module> ModuleOrThrow() {
  auto module = DataModuleManger::getInstance().GetDataModule<Module>();
  if (!module) throw TableDataError(std::string(Module::ClassName) + " is not registered");
  return module;
}

}  // namespace

StoryController::StoryController() {
  _chaptersDataModule = DataModuleManger::getInstance().GetDataModule<ChaptersDataModule>();
  if (_chaptersDataModule)
    listChapterData = _chaptersDataModule->GetDataAll();
  else
    platform::Log::Warning("StoryController: no chapter table; the story list is empty");
  // A key in dicStory marks a chapter as opened even while its list is empty. Chapter 1 starts
  // that way, and GrantChapter opens later ones the same way.
  dicStory[1] = {};
}

// Throws rather than returning null, so the result can be dereferenced at once.
std::shared_ptr<ChaptersDataItem> StoryController::Chapter(int chapterId) const {
  std::shared_ptr<ChaptersDataItem> chapter =
      _chaptersDataModule ? _chaptersDataModule->GetData(chapterId) : nullptr;
  if (!chapter) throw TableDataError("Chapters_Item has no chapter " + std::to_string(chapterId));
  return chapter;
}

// Adds an empty list when the chapter has none, which is how GrantChapter opens a chapter. To look
// without adding, use GetChapterGame.
std::vector<int>& StoryController::Games(int chapterId) {
  return dicStory[chapterId];
}

std::vector<int> StoryController::GetChapterGame(int chapterId) const {
  auto found = dicStory.find(chapterId);
  return found == dicStory.end() ? std::vector<int>{} : found->second;
}

bool StoryController::IsComplateStory(int chapterId) const {
  return Holds(listComplateStory, chapterId);
}

// Every id in the chapter's content must be among the wins, in whatever order they came. A chapter
// with no content counts as done.
bool StoryController::AllGamesDone(int chapterId) const {
  const std::vector<int> done = GetChapterGame(chapterId);
  const std::vector<int>& all = Chapter(chapterId)->ListChapterContent;
  return std::all_of(all.begin(), all.end(), [&](int id) { return Holds(done, id); });
}

// Follows the chapter's own order, not the order of winning: with content 101, 102, 103 and wins
// 101 and 103 it returns 102. -1 means nothing is left.
int StoryController::GetNextChapterGame(int chapterId) {
  std::shared_ptr<ChaptersDataItem> chapter = Chapter(chapterId);
  const std::vector<int>& done = Games(chapterId);
  for (int id : chapter->ListChapterContent)
    if (!Holds(done, id)) return id;
  return -1;
}

// Empties the list but keeps the key, so the chapter stays open. Its place in listComplateStory is
// untouched, so winning it again pays no second reward.
void StoryController::ResetChapterGame(int chapterId) {
  auto found = dicStory.find(chapterId);
  if (found != dicStory.end()) found.value().clear();
}

// Uses up the mark: it answers true once for each recorded win, so one early win lets one
// completion through.
bool StoryController::TakeRecordedWin(int chapterId, int chapterGameId) {
  auto found = std::find(recordedWins.begin(), recordedWins.end(), std::pair{chapterId, chapterGameId});
  if (found == recordedWins.end()) return false;
  recordedWins.erase(found);
  return true;
}

// Stores a win before its completion runs. The mark left in recordedWins lets ComplateChapterGame
// or SaveComplateChapterGameData go on later, although the game is already held.
void StoryController::RecordChapterGameWin(int chapterId, int chapterGameId) {
  std::vector<int>& done = Games(chapterId);
  if (Holds(done, chapterGameId)) return;  // a replay: its completion ran long ago
  done.push_back(chapterGameId);
  recordedWins.emplace_back(chapterId, chapterGameId);
}

// Checks restored progress against the tables and returns what was changed as one comma-separated
// text, empty when nothing was. Search levels are mended before experience, because the limit for
// experience depends on the level.
std::string StoryController::MendRestored() {
  std::string mended;
  auto note = [&mended](const std::string& what) { mended += (mended.empty() ? "" : ", ") + what; };
  if (!_chaptersDataModule) return mended;  // no tables to check against
  auto chapterOf = [&](int id) { return _chaptersDataModule->GetData(id); };
  for (auto it = dicStory.begin(); it != dicStory.end();) {
    auto chapter = chapterOf(it->first);
    if (!chapter) {
      note(fmt::format("chapter {} is no chapter, dropped", it->first));
      // erase hands back the following entry, so this branch must not advance the iterator again.
      it = dicStory.erase(it);
      continue;
    }
    std::vector<int>& games = it.value();
    // Keeps the first of each valid id. With content 101 and 102, a restored list of 101, 101, 999
    // becomes 101 alone, and the note counts 2 dropped.
    std::vector<int> kept;
    for (int id : games)
      if (Holds(chapter->ListChapterContent, id) && !Holds(kept, id)) kept.push_back(id);
    if (kept.size() != games.size()) {
      note(fmt::format("{} won games of chapter {} that are not its games, dropped", games.size() - kept.size(),
                       it->first));
      games = std::move(kept);
    }
    ++it;
  }
  // Repeated ids are dropped here along with unknown ones.
  std::vector<int> completed;
  for (int id : listComplateStory)
    if (chapterOf(id) && !Holds(completed, id)) completed.push_back(id);
  if (completed.size() != listComplateStory.size()) {
    note(fmt::format("{} completed chapters that are no chapters, dropped",
                     listComplateStory.size() - completed.size()));
    listComplateStory = std::move(completed);
  }
  for (auto it = dicGameType.begin(); it != dicGameType.end(); ++it)
    if (it->second != GameType::FindLevel && it->second != GameType::SearchLevel) {
      note(fmt::format("a game type {} of chapter {}, read as a find level", static_cast<int>(it->second),
                       it->first));
      it.value() = GameType::FindLevel;
    }
  // Without the search table there is nothing to judge levels or experience by, so both stay as
  // restored.
  auto search = DataModuleManger::getInstance().GetDataModule<SearchLevelDataModule>();
  if (!search) return mended;
  for (auto it = dicChapterDifficultLevel.begin(); it != dicChapterDifficultLevel.end(); ++it)
    if (!search->GetData(it->first, it->second)) {
      note(fmt::format("search level {} of chapter {}, read as 1", it->second, it->first));
      it.value() = 1;
      // The experience was earned towards the level just replaced, so it goes too and reads as 0.
      dicChapterDifficultExp.erase(it->first);
    }
  for (auto it = dicChapterDifficultExp.begin(); it != dicChapterDifficultExp.end(); ++it) {
    auto row = search->GetData(it->first, GetChapterDifficultLevel(it->first));
    const int most = row ? row->DataTemp->LevelUpExp : 0;
    // The limit itself is valid, since AddChapterDifficultExp holds a finished top level there.
    // With a LevelUpExp of 100, 100 stays and 101 becomes 0.
    if (it->second < 0 || it->second > most) {
      note(fmt::format("{} search experience of chapter {}, read as 0", it->second, it->first));
      it.value() = 0;
    }
  }
  return mended;
}

void StoryController::SettleRecordedChapters() {
  // The ids are copied first because GrantChapter can add a chapter to dicStory, which must not
  // happen while the map is being walked.
  std::vector<int> chapters;
  for (const auto& [chapterId, games] : dicStory) chapters.push_back(chapterId);
  for (int chapterId : chapters) {
    // The empty test passes over chapters that are merely open, before their content is looked up.
    if (IsComplateStory(chapterId) || GetChapterGame(chapterId).empty() || !AllGamesDone(chapterId)) continue;
    platform::Log::Warning("StoryController: chapter {} had all its games won but was not completed; completed now",
                           chapterId);
    GrantChapter(chapterId);
  }
}

// A new win is added and goes on; a win recorded early goes on without being added twice; a
// replay, held but with no mark, ends here without telling listeners.
platform::Task<void> StoryController::ComplateChapterGame(int chapterId, int chapterGameId) {
  std::vector<int>& done = Games(chapterId);
  const bool recorded = TakeRecordedWin(chapterId, chapterGameId);
  if (Holds(done, chapterGameId) && !recorded) co_return;
  if (!recorded) done.push_back(chapterGameId);
  // A failing listener is only logged, so it cannot keep the chapter from being completed below.
  try {
    ActionOnCompateChapterGame.Invoke(chapterId, chapterGameId);
  } catch (const std::exception& error) {
    platform::Log::Error("StoryController: a chapter game listener failed: {}", error.what());
  }
  if (AllGamesDone(chapterId)) co_await ComplateStory(chapterId);
}

// The end view opens even for a chapter completed before, for example one that was reset and won
// again; the reward and ActionOnComplateStory are for the first time only. The state is read
// before the wait and given to the view, which is filled before GrantChapter changes it.
platform::Task<void> StoryController::ComplateStory(int chapterId) {
  const bool wasCompleted = IsComplateStory(chapterId);
  UIStoryEndView* view = co_await UIManager::getInstance().Open<UIStoryEndView>();
  view->RefreshInfo(wasCompleted, chapterId);
  if (wasCompleted) co_return;
  GrantChapter(chapterId);
  ActionOnComplateStory.Invoke(chapterId);
}

// Records a win by the same rules as ComplateChapterGame, but without a wait: no listeners are
// called and no end view opens, while a finished chapter is still granted.
void StoryController::SaveComplateChapterGameData(int chapterId, int chapterGameId) {
  std::vector<int>& done = Games(chapterId);
  const bool recorded = TakeRecordedWin(chapterId, chapterGameId);
  if (Holds(done, chapterGameId) && !recorded) return;
  if (!recorded) done.push_back(chapterGameId);
  if (!AllGamesDone(chapterId) || IsComplateStory(chapterId)) return;
  GrantChapter(chapterId);
}

// Does not check for an earlier grant; callers test IsComplateStory first, otherwise the chapter
// would be listed and paid twice.
void StoryController::GrantChapter(int chapterId) {
  std::shared_ptr<ChaptersDataItem> chapter = Chapter(chapterId);
  listComplateStory.push_back(chapterId);
  if (PlayerInfo* player = Player())
    player->AddResList(chapter->dicReward, false);
  else
    platform::Log::Warning("StoryController: no profile; chapter {} pays nothing", chapterId);
  // 0: the last chapter names no chapter to unlock.
  if (chapter->DataTemp->ChapterUnlock > 0) Games(chapter->DataTemp->ChapterUnlock);
  // Comes last, so that the completion, the reward and the opened chapter are all in place at the
  // save point.
  SavePoints::SavePoint("a completed chapter's reward");
}

void StoryController::OpenInfoTip(std::shared_ptr<ChaptersDataItem> dataItem, platform::Vec2 /*position*/) {
  if (auto* view = UIManager::getInstance().GetView<UIMainStoryView>())
    view->OpenInfoTip(std::move(dataItem));
}

// Not a pure read: a chapter without an entry gets FindLevel stored for it.
GameType StoryController::GetGameTyoe(int chapterId) {
  auto found = dicGameType.find(chapterId);
  if (found != dicGameType.end()) return found->second;
  dicGameType[chapterId] = GameType::FindLevel;
  return GameType::FindLevel;
}

// Chapters without an entry read as level 1, and as 0 experience in the next method; neither call
// adds one.
int StoryController::GetChapterDifficultLevel(int chapterId) const {
  auto found = dicChapterDifficultLevel.find(chapterId);
  return found == dicChapterDifficultLevel.end() ? 1 : found->second;
}

int StoryController::GetChapterDifficultExp(int chapterId) const {
  auto found = dicChapterDifficultExp.find(chapterId);
  return found == dicChapterDifficultExp.end() ? 0 : found->second;
}

// One call raises the level by one at most, and the surplus is not carried over. With a LevelUpExp
// of 100, 80 plus 30 gives the next level at 0 experience; where there is no next level, the total
// is held at 100.
void StoryController::AddChapterDifficultExp(int chapterId, int exp) {
  auto search = ModuleOrThrow<SearchLevelDataModule>();
  const int level = GetChapterDifficultLevel(chapterId);
  const int total = GetChapterDifficultExp(chapterId) + exp;
  dicChapterDifficultExp[chapterId] = total;
  auto row = search->GetData(chapterId, level);
  if (!row)
    throw TableDataError("SearchLevel_Item has no level " + std::to_string(level) + " of chapter " +
                         std::to_string(chapterId));
  if (total < row->DataTemp->LevelUpExp) return;
  if (search->GetData(chapterId, level + 1)) {
    dicChapterDifficultLevel[chapterId] = level + 1;
    dicChapterDifficultExp[chapterId] = 0;
  } else {
    dicChapterDifficultExp[chapterId] = row->DataTemp->LevelUpExp;
  }
}

// Being on the last level is not enough: its experience must also be full, which is the value
// AddChapterDifficultExp holds it at.
bool StoryController::IsChapterDifficultMaxLevel(int chapterId) const {
  auto search = ModuleOrThrow<SearchLevelDataModule>();
  const int level = GetChapterDifficultLevel(chapterId);
  auto row = search->GetData(chapterId, level);
  if (!row) return false;
  return !search->GetData(chapterId, level + 1) &&
         GetChapterDifficultExp(chapterId) == row->DataTemp->LevelUpExp;
}

// The share of the current level already earned, such as 30 of 120 giving 0.25. A missing row or a
// limit of 0 gives 0 and avoids the division.
float StoryController::ChapterDifficultExpSlider(int chapterId) const {
  auto row = ModuleOrThrow<SearchLevelDataModule>()->GetData(chapterId, GetChapterDifficultLevel(chapterId));
  if (!row || row->DataTemp->LevelUpExp <= 0) return 0;
  return static_cast<float>(GetChapterDifficultExp(chapterId)) /
         static_cast<float>(row->DataTemp->LevelUpExp);
}

// Games whose level names no icon are left out, and the ordered map keeps the rest in the
// chapter's order. A game or level missing from its table throws.
tsl::ordered_map<int, std::string> StoryController::GetChapterSpecialIcon(int chapterId) const {
  auto games = ModuleOrThrow<ChapterGameDataModule>();
  auto levels = ModuleOrThrow<LevelDataModule>();
  tsl::ordered_map<int, std::string> icons;
  for (int gameId : Chapter(chapterId)->ListChapterContent) {
    auto game = games->GetData(gameId);
    if (!game) throw TableDataError("ChapterGame_Item has no game " + std::to_string(gameId));
    auto level = levels->GetData(game->DataTemp->ChapteLevelID);
    if (!level)
      throw TableDataError("Level_Item has no level " + std::to_string(game->DataTemp->ChapteLevelID));
    if (!level->DataTemp->SpecialIcon.empty()) icons[gameId] = level->DataTemp->SpecialIcon;
  }
  return icons;
}

PlayerInfo* StoryController::Player() {
  return PlayerStages::GetPlayerInfo();
}

// The fallback runs on the UIManager's routines because a static method has none of its own. Its
// lambda captures nothing, so the coroutine does not depend on the closure, which is gone after
// this statement.
void StoryController::OpenMainViewOnce() {
  if (GameServices::Instance().OpenMainView()) return;
  // Without the main view's service: the view of that name, shown.
  UIManager::getInstance().Start(
      []() -> platform::Task<void> {
        UIBase* view = co_await UIManager::getInstance().GetView("UIMainView");
        view->Show(true);
      }(),
      "StoryController: the main view");
}

void StoryController::CloseMainView() {
  if (GameServices::Instance().CloseMainView()) return;
  // Without the main view's service: the view of that name, hidden.
  if (UIBase* view = UIManager::getInstance().GetViewInstance("UIMainView")) {
    // Cleared before hiding, so a callback left from an earlier opening cannot run through it.
    view->CloseCallBack = nullptr;
    view->Show(false);
  }
}

StoryController* StoryController::Current() {
  if (Hooks.GetStoryController) return Hooks.GetStoryController();
  ControllerManager* registry = ControllerManager::Game();
  return registry ? registry->GetController<StoryController>() : nullptr;
}

// Loads a picture in the background and sets it when it arrives. Everything the coroutine needs is
// passed as a parameter, not captured, because parameters live in its frame while the lambda
// itself is gone after this call. If loading fails, the image keeps what it shows.
void StoryController::ShowSprite(platform::RoutineScope& owner, platform::Image* image, std::string name,
                                 std::string folder, std::function<bool()> stillWanted) {
  if (!image) return;
  owner.Start([](platform::Ref<platform::Image> target, std::string name, std::string folder,
                  std::function<bool()> stillWanted) -> platform::Task<void> {
    platform::SpriteRef sprite;
    try {
      sprite = co_await ResourcesManager::GetSprite(name, folder, ".png");
    } catch (const std::exception& error) {
      platform::Log::Warning("story: no picture {}{}.png ({})", folder, name, error.what());
      co_return;
    }
    // During the load the image may have been destroyed, or its owner may have moved on to another
    // picture. An empty stillWanted means the picture is wanted as long as the image exists.
    if (!target || (stillWanted && !stillWanted())) co_return;
    target->SetSprite(sprite);
  }(image, std::move(name), std::move(folder), std::move(stillWanted)), "StoryController::ShowSprite");
}


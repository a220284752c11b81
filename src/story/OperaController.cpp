/*
 * Takes a chapter game through its loading view, front opera, battle hand-over, back opera and
 * completion, then on to the next game. SetChapterGameId has to come first: it selects the chapter
 * and game rows that the later steps read, and asks for the room. isFront tells which opera is
 * playing, and so decides both what OnOperaComplate finishes and which columns the mask getters
 * read. Steps that wait for a view run as coroutines in routines.
 */
#include "story/OperaController.h"

#include "foundation/ControllerManager.h"
#include "foundation/GameServices.h"
#include "foundation/RoomHost.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "player/PlayerInfo.h"
#include "story/StoryController.h"
#include "story/UICutScenesView.h"
#include "story/UIOpearLoadingView.h"
#include "story/UIOperaView.h"
#include "tables/DataModuleManger.h"
#include "ui/PopupBoxManager.h"
#include "ui/UIManager.h"

#include <any>
#include <utility>

OperaController::OperaController()
    : _chapterGameDataModule(DataModuleManger::getInstance().GetDataModule<ChapterGameDataModule>()) {}

void OperaController::SetChapterGameId(std::shared_ptr<ChaptersDataItem> mChapterData, int chapterGameId) {
  // The table may not have been registered when the constructor ran, so it is looked up again.
  if (!_chapterGameDataModule)
    _chapterGameDataModule = DataModuleManger::getInstance().GetDataModule<ChapterGameDataModule>();
  auto game = _chapterGameDataModule ? _chapterGameDataModule->GetData(chapterGameId) : nullptr;
  // Checked before any member changes: a bad id leaves the previous chapter and game selected.
  if (!mChapterData || !game) {
    platform::Log::Error("OperaController: no chapter game {} in chapter {}", chapterGameId,
                         mChapterData ? mChapterData->DataTemp->ID : 0);
    return;
  }
  _chaptersDataItem = std::move(mChapterData);
  chapterId = _chaptersDataItem->DataTemp->ID;
  _chapterGameDataItem = std::move(game);
  CreateRoom(chapterId, chapterGameId, GameType::FindLevel, {_chapterGameDataItem->DataTemp->ChapteLevelID});
}

std::string OperaController::GetChapterName() const {
  return _chaptersDataItem ? _chaptersDataItem->DataTemp->ChapterName.str() : std::string();
}

void OperaController::ShowOperaFront() {
  routines.Start(YieldOpenLoading(
      {std::any(GameType::FindLevel), std::any(_chaptersDataItem), std::any(ChapterGameId())}), "OperaController::YieldOpenLoading");
}

// The values come by value so that the list lives in the coroutine's frame while the view opens.
platform::Task<void> OperaController::YieldOpenLoading(UIValues values) {
  co_await UIManager::getInstance().Open<UIOpearLoadingView>(std::move(values));
}

// The loading view closes only after the opera view has opened, so there is no gap between them.
// The flags are set before RefreshUI, so the mask getters already answer for the front opera when
// the view is filled.
platform::Task<void> OperaController::YieldShowOperaFront() {
  UIOperaView* view = co_await UIManager::getInstance().Open<UIOperaView>();
  UIManager::getInstance().Close<UIOpearLoadingView>();
  isFront = true;
  isExit = false;
  if (_chapterGameDataItem) view->RefreshUI(_chapterGameDataItem->listOperaFront);
}

void OperaController::ShowOperaBack(bool exit) {
  routines.Start(YieldShowOperaBack(exit), "OperaController::YieldShowOperaBack");
}

// exit is kept in isExit because it is needed only when the opera ends, in OnOperaBackComplate.
platform::Task<void> OperaController::YieldShowOperaBack(bool exit) {
  UIOperaView* view = co_await UIManager::getInstance().Open<UIOperaView>();
  isFront = false;
  isExit = exit;
  if (_chapterGameDataItem) view->RefreshUI(_chapterGameDataItem->listOperaBack);
}

void OperaController::OnOperaComplate() {
  if (isFront)
    OnOperaFrontComplate();
  else
    routines.Start(OnOperaBackComplate(), "OperaController::OnOperaBackComplate");
}

// The ids are copied now and captured by value, so the battle gets the game whose opera just ended
// even if the selection changes during the cut scene.
void OperaController::OnOperaFrontComplate() {
  const int game = ChapterGameId();
  const int level = LevelId();
  const int chapter = chapterId;
  // The battle starts while the black cut scene covers the screen.
  UICutScenesView::OnShow(
      CutScene::Black,
      [this, chapter, game, level] { ActionOnOperaFrontComplate.Invoke(chapter, game, level); }, nullptr);
}

// The ids are copied before the listeners and the wait, either of which could see the selection
// change. Listeners hear of the ended opera before the completion is recorded, and also when there
// is no story controller.
platform::Task<void> OperaController::OnOperaBackComplate() {
  const int chapter = chapterId;
  const int game = ChapterGameId();
  ActionOnOperaBackComplate.Invoke(game, LevelId());
  StoryController* story = StoryController::Current();
  if (!story) {
    platform::Log::Error("OperaController: no story controller to record chapter game {}", game);
    co_return;
  }
  co_await story->ComplateChapterGame(chapter, game);
  // An exit still records the completion above; it only replaces the next game with the main view.
  if (isExit) {
    StoryController::OpenMainViewOnce();
    co_return;
  }
  // Asked after the completion is recorded, otherwise the game just played could be returned
  // again. With games 101 and 102 and only 101 won, this gives 102; with both won it gives -1 and
  // the chain stops.
  const int next = story->GetNextChapterGame(chapter);
  if (next == -1) co_return;
  SetChapterGameId(_chaptersDataItem, next);
  ShowOperaFront();
}

// Goes by the recorded wins, not by the selected game: with games 101 and 102 it turns true once
// both are recorded. Without a story controller there is no next game to offer, so the answer is
// true as well.
bool OperaController::IsFinalChapterGame() {
  StoryController* story = StoryController::Current();
  return !story || story->GetNextChapterGame(chapterId) == -1;
}

void OperaController::StartSearchGame(int searchChapterId) {
  routines.Start(YieldStartSearch(searchChapterId), "OperaController::YieldStartSearch");
}

// A search game belongs to no chapter game, so its room gets the id -1 and an empty level list.
// The power test asks for at least 1 but takes nothing itself.
platform::Task<void> OperaController::YieldStartSearch(int searchChapterId) {
  PlayerInfo* player = StoryController::Player();
  if (!player || player->GetResNum(static_cast<int>(GameItemType::Power)) < 1) {
    if (Hooks.ShowNoPowerTip)
      Hooks.ShowNoPowerTip();
    else
      PopupBoxManager::ShowTip("体力不足");
    co_return;
  }
  auto chapters = DataModuleManger::getInstance().GetDataModule<ChaptersDataModule>();
  auto chapter = chapters ? chapters->GetData(searchChapterId) : nullptr;
  if (!chapter) {
    platform::Log::Error("OperaController: no chapter {} for its search game", searchChapterId);
    co_return;
  }
  // Without its room (one is in play already) the loading view would start that other room.
  if (!CreateRoom(searchChapterId, -1, GameType::SearchLevel, {})) co_return;
  // A named local, not a temporary inside the co_await (a compiler fault with braced lists there).
  UIValues values{std::any(GameType::SearchLevel), std::any(chapter)};
  co_await UIManager::getInstance().Open<UIOpearLoadingView>(std::move(values));
}

// The search game's counterpart of ActionOnOperaFrontComplate, raised directly with no cut scene
// in front.
void OperaController::YieldStattSearchGame(int searchChapterId) {
  ActionOnStartSearchGame.Invoke(searchChapterId);
}

// Only the value 1 counts as set, and with no game selected there is no mask.
bool OperaController::IsOpenMask() const {
  if (!_chapterGameDataItem) return false;
  const auto& row = *_chapterGameDataItem->DataTemp;
  return (isFront ? row.FrontOpenF : row.BackOpenF) == 1;
}

bool OperaController::IsCloseMask() const {
  if (!_chapterGameDataItem) return false;
  const auto& row = *_chapterGameDataItem->DataTemp;
  return (isFront ? row.FrontOpenB : row.BackOpenB) == 1;
}

// The opening position comes from the columns ending in F, the closing one from those ending in B;
// 0 stands in when no game is selected.
int OperaController::OpenMaskPosition() const {
  if (!_chapterGameDataItem) return 0;
  const auto& row = *_chapterGameDataItem->DataTemp;
  return isFront ? row.FrontPositionF : row.BackPositionF;
}

int OperaController::CloseMaskPosition() const {
  if (!_chapterGameDataItem) return 0;
  const auto& row = *_chapterGameDataItem->DataTemp;
  return isFront ? row.FrontPositionB : row.BackPositionB;
}

// A set hook decides alone: even a null from it is returned without asking the registry.
OperaController* OperaController::Current() {
  if (Hooks.GetOperaController) return Hooks.GetOperaController();
  ControllerManager* registry = ControllerManager::Game();
  return registry ? registry->GetController<OperaController>() : nullptr;
}

void OperaController::LogEvent(const std::string& name, const std::string& value) {
  GameServices::Instance().LogEvent(name, value);
}


// With no game selected this gives -1, while LevelId gives 0.
int OperaController::ChapterGameId() const {
  return _chapterGameDataItem ? _chapterGameDataItem->DataTemp->ID : -1;
}

int OperaController::LevelId() const {
  return _chapterGameDataItem ? _chapterGameDataItem->DataTemp->ChapteLevelID : 0;
}

// A set hook counts as a room made, whatever it did. Otherwise the host's own answer is passed on,
// and a missing host is logged and gives false.
bool OperaController::CreateRoom(int roomChapterId, int chapterGameId, GameType gameType,
                                 const std::vector<int>& levelId) {
  if (Hooks.CreateRoom) {
    Hooks.CreateRoom(roomChapterId, chapterGameId, gameType, levelId);
    return true;
  }
  if (RoomHost* rooms = RoomHost::Instance())
    return rooms->CreateRoom(1, roomChapterId, chapterGameId, gameType, BattleType::PVE, levelId);
  platform::Log::Error("OperaController: no GameManager; chapter game {} has no room", chapterGameId);
  return false;
}

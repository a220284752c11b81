/*
 * Answers the room's questions and commands for one round by passing them on: times, finds, items,
 * pauses and exits go to the battle manager, while marks, totals and search checks go to its
 * level. The level is fetched from the battle manager on the spot because it is null before Init;
 * a query then answers false, 0 or a loss, and a command does nothing beyond a possible log.
 * Starting and ending a round also involve the screen, which may be absent.
 */
#include "battle/level/BattleManagerRound.h"

#include "platform/scene/Node.h"
#include "battle/room/RoomManager.h"
#include "battle/level/IBattleScreen.h"
#include "platform/core/Log.h"

BattleManagerRound::BattleManagerRound(RoomManager& room, SoundManager& sound)
    : room_(room), battle_(std::make_unique<::BattleManager>(room, sound)) {}

BattleManagerRound::~BattleManagerRound() {
  // The battle manager holds a raw pointer to the screen, so it goes while the screen still lives.
  // The screen is then told to drop its pointers to the room and the dead battle manager before it
  // is destroyed as a member.
  battle_.reset();
  if (screen_) screen_->SetRound(nullptr, nullptr);
}

void BattleManagerRound::SetScreen(std::unique_ptr<IBattleScreen> screen) {
  screen_ = std::move(screen);
  battle_->SetScreen(screen_.get());
  if (screen_) screen_->SetRound(&room_, battle_.get());
}

platform::Task<void> BattleManagerRound::OpenScreen() {
  if (screen_) co_await screen_->OpenView();
}

int BattleManagerRound::GameTime() const {
  return battle_->GameTime;
}

int BattleManagerRound::AllGameTime() const {
  return battle_->AllGameTime;
}

int BattleManagerRound::GameTimeInsertTotal() const {
  return battle_->GameTimeInsertTotal;
}

bool BattleManagerRound::HasFindMarkItem(int levelId, int groupIndex) const {
  const IRoundLevel* level = battle_->Level();
  return level && level->HasFindMarkItem(levelId, groupIndex);
}

int BattleManagerRound::GetLevelDifficulty(int levelId) const {
  const IRoundLevel* level = battle_->Level();
  return level ? level->GetLevelDifficulty(levelId) : 0;
}

int BattleManagerRound::LevelFindTotal() const {
  const IRoundLevel* level = battle_->Level();
  return level ? level->FindTotal() : 0;
}

int BattleManagerRound::SearchCount() const {
  const IRoundLevel* level = battle_->Level();
  return level ? level->SearchCount() : 0;
}

bool BattleManagerRound::IsAllFound(int findCount) const {
  const IRoundLevel* level = battle_->Level();
  return level && level->IsAllFound(findCount);
}

void BattleManagerRound::OnActorFind(int actorId, int levelId, int groupIndex) {
  battle_->OnActorFind(actorId, levelId, groupIndex);
}

void BattleManagerRound::CheckGameEnd(int findCount) {
  if (IRoundLevel* level = battle_->Level()) level->CheckGameEnd(findCount);
}

void BattleManagerRound::OnCheckSearch(int groupIndex) {
  if (IRoundLevel* level = battle_->Level())
    level->OnCheckSearch(groupIndex);
  else
    platform::Log::Warning("BattleManagerRound: no level checks group {}", groupIndex);
}

GameResult BattleManagerRound::SearchResult() const {
  const IRoundLevel* level = battle_->Level();
  return level ? level->SearchResult() : GameResult::Lose;
}

void BattleManagerRound::StartLevel() {
  IBattleScreen* screen = battle_->Screen();
  // The screen registers before the level starts because a find level can signal its first picture
  // from within StartLevel; the refresh comes last so that it follows whatever the level has set
  // up.
  if (screen) screen->Register();
  if (IRoundLevel* level = battle_->Level()) level->StartLevel();
  if (screen) screen->RefreshUI();
}

void BattleManagerRound::BattleEnd() {
  if (IBattleScreen* screen = battle_->Screen()) {
    screen->BattleEnd();
    screen->UnRegister();
  }
}

void BattleManagerRound::OffLine(int seconds) {
  battle_->OffLine(seconds);
}

void BattleManagerRound::UseGameItem(int itemId, int user, int target) {
  battle_->UseGameItem(itemId, user, target);
}

void BattleManagerRound::BattleExit(bool isShowOpera, bool isExit) {
  battle_->BattleExit(isShowOpera, isExit);
}

void BattleManagerRound::OnBattlePause(bool isPause) {
  battle_->OnBattlePause(isPause);
}

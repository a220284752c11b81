/*
 * Runs one round's clock and its wrong-tap penalty, and passes the round's events on to the battle
 * screen, the game's event manager and the round's level. Init has to finish first, since it
 * creates the level and sets the time budget that the rest counts down. Time lost to a penalty or
 * to the background goes to the screen as a time change, while AddGameTime applies a step to the
 * time left. The screen may be null, and each use of it checks for that.
 */
#include "battle/level/BattleManager.h"

#include "battle/room/ActorBattleData.h"
#include "battle/level/IBattleScreen.h"
#include "battle/room/RoomManager.h"
#include "battle/level/UIClickErrorItem.h"
#include "battle/level/UIPenaltyItem.h"
#include "foundation/EventManager.h"
#include "foundation/GameConfig.h"
#include "foundation/PoolManager.h"
#include "foundation/ResourcesManager.h"
#include "foundation/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/LevelDataModule.h"
#include "tables/modules/SearchLevelDataModule.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <string>

namespace {

// The world point (z = 0) under a screen position.
platform::Vec3 ScreenToWorld(platform::Vec3 screen) {
  platform::Engine* engine = platform::Engine::Get();
  // With no engine there is no camera to convert with, so the screen position is passed on as it
  // is, with z at 0.
  if (engine == nullptr) return {screen.x, screen.y, 0};
  platform::Vec2 world = engine->MainCamera().ScreenToWorldPoint({screen.x, screen.y});
  return {world.x, world.y, 0};
}

platform::Node* InterfaceRoot() {
  return UIManager::getInstance().UIRoot();
}

}  // namespace

BattleManager::BattleManager(RoomManager& room, SoundManager& sound) : room_(room), sound_(sound) {}

BattleManager::~BattleManager() = default;

platform::Task<void> BattleManager::Init(GameType gameType) {
  gameType_ = gameType;
  PenaltyNum = 0;
  AllGameTime = 0;
  // A round makes just one of the two managers, and Level() returns whichever exists.
  if (gameType == GameType::FindLevel)
    LevelManager = std::make_unique<::LevelManager>(room_, *this);
  else
    SearchLevelManager = std::make_unique<::SearchLevelManager>(room_, *this);
  // The level must be loaded before its time is read. GameTime is set only after the preload, so
  // on a new round TimeSlider stays at 0 while things load.
  co_await Level()->LoadLevel();
  AllGameTime = Level()->LevelTime();
  co_await Preload();
  GameTime = AllGameTime;
  GameTimeInsertTotal = AllGameTime / GameConfig::BattleTimeInsert;
  if (screen_) screen_->SetBattleType(room_.BattleType);
}

platform::Task<void> BattleManager::Preload() {
  for (SoundName name : {SoundName::FindItem, SoundName::FindError, SoundName::Tiktok}) {
    try {
      co_await ResourcesManager::GetAudioClip(std::string(ToString(name)));
    } catch (const std::exception& error) {
      // A missing sound is logged and skipped, so it cannot stop the round from starting.
      platform::Log::Warning("BattleManager: no sound {}: {}", ToString(name), error.what());
    }
  }
  for (const char* item : {UIClickErrorItem::ClassName, UIPenaltyItem::ClassName}) {
    try {
      co_await ResourcesManager::GetViewTran(item, false);
    } catch (const std::exception& error) {
      platform::Log::Warning("BattleManager: no template {}: {}", item, error.what());
    }
  }
}

void BattleManager::OnActorFind(int actorId, int levelId, int groupIndex) {
  if (screen_) screen_->OnActorFind(actorId, levelId, groupIndex);
  EventManager::TriggerActionOnActorFind(actorId, levelId, groupIndex);
  // Finds by other actors are announced too, but only the player's own find moves the level on.
  if (actorId == room_.PlayerId() && Level()) Level()->OnPlayerFind();
}

void BattleManager::OnCurLevelItemChange(int levelItemId) {
  if (screen_) {
    screen_->StopTime();
    screen_->BattleTimeChange(0, false);
  }
  EventManager::TriggerActionOnCurLevelItemChange(levelItemId);
}

bool BattleManager::IsLowTime(BattleType battleType, GameType gameType, int selfRank, int gameTime) {
  if (battleType == BattleType::PVP)
    return selfRank >= 2 && gameTime <= GameConfig::PropTweenPlayRemainingTime_PVP;
  if (gameType == GameType::FindLevel) return gameTime <= GameConfig::PropTweenPlayRemainingTime_PVE_Find;
  return gameTime <= GameConfig::PropTweenPlayRemainingTime_PVE_Search;
}

void BattleManager::AddGameTime(int add) {
  // Once time has run out, further countdown steps stop here, so OnTimeUp is not signalled again
  // by them. A positive amount still passes: at 0 left, adding 30 gives 30.
  if (add <= 0 && GameTime < 1) return;
  GameTime += add;
  // The player's place now, from the sort after the last find: the room's result
  // list keeps the start-of-round order until the round is scored.
  const ActorBattleData* self = room_.BattleType == BattleType::PVP ? room_.GetSelfActorData() : nullptr;
  const bool on = IsLowTime(room_.BattleType, gameType_, self ? self->Rank : room_.GetSelfRank(), GameTime);
  // One tick per second of time left: the countdown's frames alternate steps
  // of 0 and -1, so keying the tick on the step would play it twice a second.
  if (on && GameTime > 0 && GameTime != lastTime) {
    sound_.PlaySound(SoundName::Tiktok, false);
    lastTime = GameTime;
  }
  if (screen_) screen_->PlayPropAnimation(on);
  // A large step can overshoot: 10 left minus 30 gives -20, which plays no tick, is raised to 0
  // here and then signals time-up.
  GameTime = std::max(GameTime, 0);
  if (GameTime == 0 && screen_) screen_->OnTimeUp();
}

void BattleManager::UseGameItem(int itemId, int user, int target) {
  EventManager::TriggerActionOnUseGameItem(itemId, user, target);
}

void BattleManager::OnBattlePause(bool isPause) {
  if (room_.BattleType != BattleType::PVE) return;
  if (screen_) screen_->OnGamePause(isPause);
}

void BattleManager::OffLine(int seconds) {
  // Time spent away is not charged while the screen is already paused.
  if (screen_ == nullptr || screen_->IsPaused()) return;
  screen_->BattleTimeChange(-seconds, false);
}

void BattleManager::OnPenaltyValue(platform::Vec3 position) {
  sound_.PlaySound(SoundName::FindError, false);
  // OnPenalty takes no argument and reads the tap's place from here.
  touchPos = position;
  PenaltyValue += GameConfig::PenaltySingleValue;
  // With 20 a tap and a limit of 50, three quick taps make 20, 40, 60: the third empties the gauge
  // and starts the penalty.
  if (PenaltyValue >= GameConfig::PenaltyMaxValue) {
    PenaltyValue = 0;
    routines.Start(OnPenalty(), "OnPenalty");
  } else if (!yieldPenalty.IsRunning()) {
    // The handle is kept so that only one drain runs; a second loop would empty the gauge twice as
    // fast.
    yieldPenalty = routines.Start(YieldPenalty(), "YieldPenalty");
  }
  ShowPenaltyGauge();
  routines.Start(ShowClickError(position), "the wrong-tap marker");
}

platform::Task<void> BattleManager::YieldPenalty() {
  // The loop has no end of its own and keeps running at zero, until BattleExit stops it or the
  // round's routines end.
  while (true) {
    co_await GameConfig::WaitForSecondsByOne();
    if (PenaltyValue > 0) PenaltyValue = std::max(PenaltyValue - GameConfig::PenaltyScendValue, 0.f);
    if (PenaltyValue < 0) PenaltyValue = 0;
    ShowPenaltyGauge();
  }
}

void BattleManager::ShowPenaltyGauge() const {
  // The gauge is sent as a share of the limit, so 40 of 50 shows as 0.8.
  if (screen_) screen_->RefreshPenaltyGauge(PenaltyValue / GameConfig::PenaltyMaxValue);
}

platform::Task<void> BattleManager::ShowClickError(platform::Vec3 screen) {
  // The marker's template sends it back to the pool by itself.
  co_await PoolManager::SpawnNode(UIClickErrorItem::ClassName, GameConfig::UIItemPath, ScreenToWorld(screen),
                                  InterfaceRoot());
}

platform::Task<void> BattleManager::OnPenalty() {
  if (room_.BattleType == BattleType::PVP) {
    ++PenaltyNum;
    if (screen_) screen_->ShowPenaltyMask(true);
    // A versus penalty ends here: it costs the mask, not time.
    co_return;
  }
  UIPenaltyItem* item = nullptr;
  try {
    item = co_await PoolManager::Spawn<UIPenaltyItem>(UIPenaltyItem::ClassName, GameConfig::UIItemPath,
                                                      ScreenToWorld(touchPos), InterfaceRoot());
  } catch (const std::exception& error) {
    // The time is still taken: the item only shows it.
    platform::Log::Error("BattleManager: {}", error.what());
  }
  if (item) item->Show(GameConfig::ReduceGameTime);
  if (screen_) screen_->BattleTimeChange(-GameConfig::ReduceGameTime, false);
}

void BattleManager::BattleExit(bool /*isShowOpera*/, bool /*isExit*/) {
  // The drain is stopped first, so it no longer refreshes the gauge once the level is released and
  // the view closed.
  yieldPenalty.Stop();
  if (IRoundLevel* level = Level()) level->ReleaseLevelItem();
  if (screen_) screen_->CloseView();
}

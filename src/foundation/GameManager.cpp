#include "foundation/GameManager.h"

#include "foundation/EventManager.h"
#include "foundation/EventNames.h"
#include "foundation/GameTool.h"
#include "foundation/PlayerPrefsKey.h"
#include "foundation/PlayerPrefsTools.h"
#include "foundation/SoundManager.h"
#include "foundation/RewardClock.h"
#include "foundation/StoredDocument.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>

namespace {

GameAction<bool> NetHandler(GameManager* game) {
  return GameAction<bool>::Bind(game, &GameManager::OnActionOnHaveNetChange);
}

}  // namespace

double GameManager::EngineTime() {
  platform::Engine* engine = platform::Engine::Get();
  return engine ? engine->Clock().GameTime() : 0.0;
}

bool GameManager::NetAvailable() {
  platform::Engine* engine = platform::Engine::Get();
  return engine && engine->Reachability().IsReachable();
}

void GameManager::Awake() {
  SingletonMono<GameManager>::Awake();
  if (!IsInstance()) return;  // a duplicate: its object is on its way out
  platform::Engine* engine = platform::Engine::Get();
  if (engine == nullptr) {
    platform::Log::Error("GameManager: no engine runs; the game does not boot");
    return;
  }
  engine->SetSleepTimeout(platform::Engine::kSleepNever);
  bootTask = engine->Routines().Start(Boot());
}

void GameManager::OnDestroy() {
  bootTask.Stop();
  if (subscribedNet) EventManager::ActionOnHaveNetChange.Remove(NetHandler(this));
  subscribedNet = false;
  SingletonMono<GameManager>::OnDestroy();
}

// --- boot ---

void GameManager::LogStage(const char* name, bool built) {
  ++bootStep;
  platform::Log::Info("GameManager boot {:02}: {}{}", bootStep, name, built ? "" : " (empty stage)");
}

GameManager::Slot& GameManager::SlotOf(GameStage stage) {
  return slots.at(static_cast<std::size_t>(stage));
}

void GameManager::Fill(GameStage stage, Slot filled) {
  Slot& slot = SlotOf(stage);
  if (slot.stage || slot.hook) throw InstallError(GameStages::Name(stage), slot.installer, filled.installer);
  slot = std::move(filled);
}

void GameManager::InstallStage(GameStage stage, BootStage body, std::source_location at) {
  Fill(stage, Slot{std::move(body), nullptr, InstallError::Where(at)});
}

void GameManager::InstallHook(GameStage stage, StageHook hook, std::source_location at) {
  Fill(stage, Slot{nullptr, std::move(hook), InstallError::Where(at)});
}

bool GameManager::IsInstalled(GameStage stage) {
  const Slot& slot = SlotOf(stage);
  return slot.stage || slot.hook;
}

void GameManager::ClearStages() {
  slots = {};
  RoomFactory = {};
}

void GameManager::RunHook(GameStage stage) {
  if (const StageHook& hook = SlotOf(stage).hook) hook(*this);
}

void GameManager::RunBootHook(GameStage stage) {
  LogStage(GameStages::Name(stage), static_cast<bool>(SlotOf(stage).hook));
  RunHook(stage);
}

platform::Task<void> GameManager::RunBootStage(GameStage stage) {
  // A copy: the body runs across frames and must not depend on the slot.
  BootStage body = SlotOf(stage).stage;
  LogStage(GameStages::Name(stage), static_cast<bool>(body));
  if (body) co_await body(*this);
}

// A stage that throws (a table the game cannot use, a view that will not load)
// would leave the loading view up for ever; the player is told instead, and the
// process ends with kBootFailedExitCode however it is closed.
platform::Task<void> GameManager::Boot() {
  try {
    co_await Init();
  } catch (const std::exception& error) {
    bootFailure = error.what();
  }
  // The main view, or the loading view with the failure's box: drawn from now on.
  if (platform::Engine* engine = platform::Engine::Get()) engine->FirstScreenReady();
  if (bootFailure.empty()) co_return;
  platform::Log::Error("GameManager: the boot stopped at step {}: {}", bootStep, bootFailure);
  if (platform::Engine* engine = platform::Engine::Get()) engine->SetExitCode(kBootFailedExitCode);
  RunHook(GameStage::BootFailed);
}

platform::Task<void> GameManager::Init() {
  bootStep = 0;
  RunBootHook(GameStage::SDKManagerInit);
  nowTime = EngineTime();
  if (!NetAvailable()) isLoginNotNetWork = true;
  LogStage("SoundManager.Init", true);
  SoundManager::getInstance().Init();
  SoundManager::getInstance().PlaySound(SoundName::BGM, true);
  co_await RunBootStage(GameStage::RegisterDataModule);
  RunBootHook(GameStage::InitializePurchasing);
  LogStage("ControllerManager", true);
  controllerManager = std::make_unique<ControllerManager>();
  RunBootHook(GameStage::UIManagerSetRoot);
  RunBootHook(GameStage::PlayerInfoInit);
  RunBootHook(GameStage::RankingManagerDeserialize);
  LogStage("PreLoadViews", true);
  co_await PreLoadViews();
  co_await RunBootStage(GameStage::OpenMainView);
  RunBootHook(GameStage::RobotManager);
  RunBootHook(GameStage::OperaControllerSubscribe);
  RunBootHook(GameStage::MatchingManagerInit);
  LogStage("ActionOnHaveNetChange.Subscribe", true);
  EventManager::ActionOnHaveNetChange.Add(NetHandler(this));
  subscribedNet = true;
  RunBootHook(GameStage::InitRankData);
  RunBootHook(GameStage::RefreshRank);
  LogStage("CheckRankReward", true);
  CheckRankReward();
  LogStage("CheckOffLine", true);
  CheckOffLine();
  RunBootHook(GameStage::SevenDayAnlyze);
  RunBootHook(GameStage::GuideGameEnter);
  isInit = true;
  co_await RunBootStage(GameStage::RemoteSettings);
  RunBootHook(GameStage::LoadingViewClose);
  platform::Log::Info("GameManager boot: done");
  bootDone = true;
  RunBootHook(GameStage::BootDone);
  RunBootHook(GameStage::LogGameStart);
}

platform::Task<void> GameManager::PreLoadViews() {
  BootStage body = SlotOf(GameStage::PreLoadViews).stage;
  if (!body) {
    platform::Log::Info("GameManager: no views to preload yet (empty stage)");
    co_return;
  }
  co_await body(*this);
}

// --- every frame ---

void GameManager::Update(float deltaTime) {
  SingletonMono<GameManager>::Update(deltaTime);
  double now = EngineTime();
  if (isStartGetSever) {
    if (now - tempPingTime >= pingTime) {
      tempPingTime = now;
      // A ping still out (a service that hangs) is answer enough for this one.
      if (!GameTool::isGetServerTiming) GetSeverTime();
    }
    bool reachable = NetAvailable() && canPing;
    if (reachable != isHaveNet) SetIsHaveNet(reachable);
  }
  if (now - nowTime >= 1.0) {
    // One second per frame at most: a long frame does not catch up.
    nowTime = now;
    GameTime = GameTime.AddSeconds(1);
  }
}

void GameManager::SetIsHaveNet(bool value) {
  isHaveNet = value;
  EventManager::TriggerActionOnHaveNetChange(value);
}

void GameManager::GetSeverTime() {
  if (!onServerTime) {
    platform::Ref<GameManager> self = this;
    onServerTime = [self](bool ok, platform::DateTime time) {
      if (!self) return;
      self->GameTime = time;
      self->canPing = ok;
      self->NoteTimeSeen(time);
    };
  }
  GameTool::GetServetTime(onServerTime);
}

// --- time spent away ---

void GameManager::CheckOffLine() {
  platform::Ref<GameManager> self = this;
  GameTool::GetServetTime([self](bool, platform::DateTime time) {
    if (self) self->ApplyOffLine(time);
  });
}

void GameManager::ApplyOffLine(platform::DateTime time) {
  GameTime = time;
  RestoreLatestTimeSeen();
  const platform::DateTime latestBefore = latestTimeSeen;
  NoteTimeSeen(time);
  if (GetOffLineTime()) {
    // From the later of the last pause and the latest time seen: a clock
    // switched back and forth between two hours gains nothing.
    offlineSeconds = RewardClock::SecondsAway(LastOfflineTime, latestBefore, GameTime);
    platform::Log::Info("GameManager: {} s away", offlineSeconds);
    RunHook(GameStage::MatchingOffLine);
    RunHook(GameStage::OfflineAddPower);
    RunHook(GameStage::PowerSetTime);
    if (roomManager) roomManager->OffLine(offlineSeconds);
  }
  RunHook(GameStage::RankStartTime);
}

bool GameManager::GetOffLineTime() {
  std::string text = PlayerPrefsTools::GetData(kOfflineTimeKey, std::string_view());
  platform::DateTime stored;
  // The game writes GameTime at a pause, never later than the latest time it
  // has seen (nor than now, before one is known): 1900 or 2999 is not its own.
  const bool read = !text.empty() && platform::DateTime::TryParseGeneral(text, stored);
  if (read && RewardClock::IsPlausible(stored) && stored <= RewardTime()) {
    LastOfflineTime = stored;
    return true;
  }
  // A damaged text counts as missing: the offline check still runs to its end,
  // and the text is kept aside before the next save point writes the time anew.
  if (!text.empty())
    StoredDocument::KeepUnreadable(PlayerPrefsTools::Store(), kOfflineTimeKey, text,
                                   read ? "a time the game never wrote" : "not a time");
  LastOfflineTime = GameTime;
  return false;
}

platform::DateTime GameManager::RewardTime() const {
  return RewardClock::Later(GameTime, latestTimeSeen);
}

void GameManager::RestoreLatestTimeSeen() {
  if (latestRestored) return;
  latestRestored = true;
  const std::string_view key = RewardClock::kLatestTimeKey;
  const std::string text = PlayerPrefsTools::GetData(key, std::string_view());
  if (text.empty()) return;
  platform::DateTime stored;
  const bool read = platform::DateTime::TryParseRoundTrip(text, stored);
  if (read && RewardClock::IsPlausible(stored)) {
    latestTimeSeen = RewardClock::Later(latestTimeSeen, stored);
    return;
  }
  StoredDocument::KeepUnreadable(PlayerPrefsTools::Store(), key, text,
                                 read ? "a time the game never wrote" : "not a time");
}

void GameManager::NoteTimeSeen(platform::DateTime time) {
  if (!RewardClock::IsPlausible(time)) return;  // the zero date before the first answer
  if (time >= latestTimeSeen) {
    latestTimeSeen = time;
    return;
  }
  if (clockBehindLogged) return;
  clockBehindLogged = true;
  platform::Log::Warning(
      "GameManager: the clock says {}, {} s behind the latest time seen ({}); no time passes for rewards until "
      "it is there again",
      time.ToGeneralString(), static_cast<long long>((latestTimeSeen - time).TotalSeconds()),
      latestTimeSeen.ToGeneralString());
}

// --- pause, resume, quit ---

int GameManager::LastBattleResultValue() const {
  if (!roomManager || roomManager->GetBattleType() != BattleType::PVP) return -1;
  if (!roomManager->IsBattleEnd()) return 1;
  return roomManager->GetGameResult() == GameResult::Lose ? 1 : 0;
}

void GameManager::OnApplicationPause(bool isPause) {
  SingletonMono<GameManager>::OnApplicationPause(isPause);
  EventManager::Call(EventNames::APPLICATION_PAUSE, isPause);
  if (isPause) {
    SaveData();
    SaveOfflineTime();
    PlayerPrefsTools::SetData(PlayerPrefsKey::LastBattleResult, LastBattleResultValue());
  } else if (isInit) {
    CheckOffLine();
  }
}

void GameManager::OnApplicationQuit() {
  SingletonMono<GameManager>::OnApplicationQuit();
  SaveData();
  // Closing the game is time away too (a desktop quits without going to the background first).
  SaveOfflineTime();
}

void GameManager::SaveOfflineTime() {
  // Before the first time answer the clock still counts from the zero date;
  // storing that would read back as two thousand years away.
  bool clockKnown = GameTime.Year() > 1;
  if (!isInit || !clockKnown) return;
  PlayerPrefsTools::SetData(kOfflineTimeKey, std::string_view(GameTime.ToGeneralString()));
  if (!latestRestored) return;  // before the first time answer: nothing seen yet
  NoteTimeSeen(GameTime);
  if (RewardClock::IsPlausible(latestTimeSeen))
    PlayerPrefsTools::SetData(RewardClock::kLatestTimeKey, std::string_view(latestTimeSeen.ToRoundTripString()));
}

void GameManager::SaveData() {
  if (!controllerManager) return;
  controllerManager->SaveAllData();
  RunHook(GameStage::PlayerInfoSave);
  RunHook(GameStage::MatchingSave);
}

void GameManager::SavePoint(const char* what) {
  if (GameManager* game = ExistingInstance()) game->SaveNow(what);
}

void GameManager::SaveNow(const char* what) {
  if (!controllerManager) return;
  SaveData();
  // With the time it was made: after a kill, the time away (power, the
  // cool-down) counts from this save point, not again from the one before.
  SaveOfflineTime();
  platform::Engine* engine = platform::Engine::Get();
  if (engine && !engine->Prefs().Flush()) {
    platform::Log::Warning("GameManager: the save point after {} did not reach the disk", what);
    return;
  }
  platform::Log::Info("GameManager: saved after {}", what);
}

// --- rooms ---

bool GameManager::CreateRoom(int roomID, int chapterId, int chapterGameId, GameType gameType,
                             BattleType battleType, const std::vector<int>& levelId) {
  if (!RoomFactory) {
    // Empty stage until the battle folder installs its room factory.
    platform::Log::Info(
        "GameManager: CreateRoom(room {}, chapter {}, game {}, type {}, battle {}) is an empty stage", roomID,
        chapterId, chapterGameId, static_cast<int>(gameType), static_cast<int>(battleType));
    return false;
  }
  if (roomManager) {
    // One room at most: the room in play stays as it is, and the new one is not made (nor its power charged).
    platform::Log::Error(
        "GameManager: CreateRoom(chapter {}, game {}, type {}, battle {}) while a room is in play; refused",
        chapterId, chapterGameId, static_cast<int>(gameType), static_cast<int>(battleType));
    return false;
  }
  roomManager = RoomFactory(roomID, chapterId, chapterGameId, gameType, battleType, levelId);
  return roomManager != nullptr;
}

void GameManager::RestartGame(int chapterId, int chapterGameId, int levelID, GameType gameType) {
  if (CreateRoom(1, chapterId, chapterGameId, gameType, BattleType::PVE, {levelID})) StartGame();
}

void GameManager::StartGame() {
  if (roomManager) roomManager->StartGame();
  EventManager::TriggerActionOnStartGame();
  isStartGetSever = true;
}

void GameManager::EndGame(bool isResult) {
  if (!roomManager) return;
  roomManager->BattleEnd(isResult);
  EventManager::TriggerActionOnBattleEnd();
}

void GameManager::BattleRelease(bool isShowOpera, bool isExit) {
  isStartGetSever = false;
  releaseIsExit = isExit;
  if (std::shared_ptr<IRoomManager> room = roomManager) {
    if (room->GetBattleType() == BattleType::PVP) {
      if (room->GetGameResult() == GameResult::Lose) RunHook(GameStage::StartMatchingCD);
      RunHook(GameStage::RefreshRank);
      CheckRankReward();
    }
    EventManager::TriggerActionOnBattleRelease();
    room->BattleRelease(isShowOpera, isExit);
    roomManager.reset();
    SaveNow("the released room");
  }
  RunHook(isShowOpera ? GameStage::ShowOperaBack : GameStage::BackToMainView);
}

void GameManager::CheckRankReward() {
  if (IsInstalled(GameStage::CheckRankReward)) {
    RunHook(GameStage::CheckRankReward);
    return;
  }
  // Without season rewards no reward row waits.
  EventManager::TriggerActionOnRankReward(false);
}

// --- forwarding ---

void GameManager::InvokeOnEliminateActor(const std::vector<int>& listActor) {
  EventManager::TriggerActionOnEliminateActor(listActor);
}
void GameManager::InvokeOnStartBattle() {
  EventManager::TriggerActionOnStartBattle();
}
void GameManager::InvokeOnSelectPlayer(bool isCanSelect) {
  EventManager::TriggerActionOnSelectPlayer(isCanSelect);
}
void GameManager::InvokeOnSelectPlayerResult(bool isSelect, int actorId) {
  EventManager::TriggerActionOnSelectPlayerResult(isSelect, actorId);
}

void GameManager::OnActionOnOperaFrontComplate(int, int, int) {
  StartGame();
}
void GameManager::OnActionOnStartSearchGame(int) {
  StartGame();
}

void GameManager::OnActionOnHaveNetChange(bool value) {
  if (value) isLoginNotNetWork = false;
}

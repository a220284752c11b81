#include "foundation/GameManager.h"

#include "foundation/EventManager.h"
#include "foundation/EventNames.h"
#include "foundation/GameStages.h"
#include "foundation/GameTool.h"
#include "foundation/PlayerPrefsKey.h"
#include "foundation/PlayerPrefsTools.h"
#include "foundation/SoundManager.h"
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
  bootTask = engine->Routines().Start(Init());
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

void GameManager::RunHook(const char* name) {
  auto hook = hooks.find(std::string_view(name));
  if (hook != hooks.end() && hook->second) hook->second(*this);
}

void GameManager::RunBootHook(const char* name) {
  auto hook = hooks.find(std::string_view(name));
  LogStage(name, hook != hooks.end() && hook->second);
  RunHook(name);
}

platform::Task<void> GameManager::RunBootStage(const char* name) {
  auto stage = bootStages.find(std::string_view(name));
  bool built = stage != bootStages.end() && stage->second;
  LogStage(name, built);
  if (built) co_await stage->second(*this);
}

platform::Task<void> GameManager::Init() {
  bootStep = 0;
  RunBootHook(GameStages::SDKManagerInit);
  nowTime = EngineTime();
  if (!NetAvailable()) isLoginNotNetWork = true;
  LogStage("SoundManager.Init", true);
  SoundManager::getInstance().Init();
  SoundManager::getInstance().PlaySound(SoundName::BGM, true);
  co_await RunBootStage(GameStages::RegisterDataModule);
  RunBootHook(GameStages::InitializePurchasing);
  LogStage("ControllerManager", true);
  controllerManager = std::make_unique<ControllerManager>();
  RunBootHook(GameStages::UIManagerSetRoot);
  RunBootHook(GameStages::PlayerInfoInit);
  RunBootHook(GameStages::RankingManagerDeserialize);
  LogStage("PreLoadViews", true);
  co_await PreLoadViews();
  co_await RunBootStage(GameStages::OpenMainView);
  RunBootHook(GameStages::RobotManager);
  RunBootHook(GameStages::OperaControllerSubscribe);
  RunBootHook(GameStages::MatchingManagerInit);
  LogStage("ActionOnHaveNetChange.Subscribe", true);
  EventManager::ActionOnHaveNetChange.Add(NetHandler(this));
  subscribedNet = true;
  RunBootHook(GameStages::InitRankData);
  RunBootHook(GameStages::RefreshRank);
  LogStage("CheckRankReward", true);
  CheckRankReward();
  LogStage("CheckOffLine", true);
  CheckOffLine();
  RunBootHook(GameStages::SevenDayAnlyze);
  RunBootHook(GameStages::LoadingViewClose);
  isInit = true;
  platform::Log::Info("GameManager boot: done");
  RunBootHook(GameStages::LogGameStart);
}

platform::Task<void> GameManager::PreLoadViews() {
  auto stage = bootStages.find(std::string_view(GameStages::PreLoadViews));
  if (stage == bootStages.end() || !stage->second) {
    platform::Log::Info("GameManager: no views to preload yet (empty stage)");
    co_return;
  }
  co_await stage->second(*this);
}

// --- every frame ---

void GameManager::Update(float deltaTime) {
  SingletonMono<GameManager>::Update(deltaTime);
  double now = EngineTime();
  if (isStartGetSever) {
    if (now - tempPingTime >= pingTime) {
      tempPingTime = now;
      GetSeverTime();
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
  platform::Ref<GameManager> self = this;
  GameTool::GetServetTime([self](bool ok, platform::DateTime time) {
    if (!self) return;
    self->GameTime = time;
    self->canPing = ok;
  });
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
  if (GetOffLineTime()) {
    double away = std::trunc((GameTime - LastOfflineTime).TotalSeconds());
    offlineSeconds = static_cast<int>(std::clamp(away, 0.0, 2147483647.0));
    platform::Log::Info("GameManager: {} s away", offlineSeconds);
    RunHook(GameStages::MatchingOffLine);
    RunHook(GameStages::OfflineAddPower);
    RunHook(GameStages::PowerSetTime);
    if (roomManager) roomManager->OffLine(offlineSeconds);
  }
  RunHook(GameStages::RankStartTime);
}

bool GameManager::GetOffLineTime() {
  std::string text = PlayerPrefsTools::GetData(kOfflineTimeKey, std::string_view());
  platform::DateTime stored;
  if (!text.empty() && platform::DateTime::TryParseGeneral(text, stored)) {
    LastOfflineTime = stored;
    return true;
  }
  // A damaged text counts as missing: the offline check still runs to its end.
  if (!text.empty())
    platform::Log::Warning("GameManager: '{}' under {} is not a time; ignored", text, kOfflineTimeKey);
  LastOfflineTime = GameTime;
  return false;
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
  if (isInit && clockKnown)
    PlayerPrefsTools::SetData(kOfflineTimeKey, std::string_view(GameTime.ToGeneralString()));
}

void GameManager::SaveData() {
  if (!controllerManager) return;
  controllerManager->SaveAllData();
  RunHook(GameStages::PlayerInfoSave);
  RunHook(GameStages::MatchingSave);
}

// --- rooms ---

void GameManager::CreateRoom(int roomID, int chapterId, int chapterGameId, GameType gameType,
                             BattleType battleType, const std::vector<int>& levelId) {
  if (!roomFactory) {
    // Empty stage until the battle folder installs its room factory.
    platform::Log::Info(
        "GameManager: CreateRoom(room {}, chapter {}, game {}, type {}, battle {}) is an empty stage", roomID,
        chapterId, chapterGameId, static_cast<int>(gameType), static_cast<int>(battleType));
    return;
  }
  // Any previous room is dropped without release.
  roomManager = roomFactory(roomID, chapterId, chapterGameId, gameType, battleType, levelId);
}

void GameManager::RestartGame(int chapterId, int chapterGameId, int levelID, GameType gameType) {
  CreateRoom(1, chapterId, chapterGameId, gameType, BattleType::PVE, {levelID});
  StartGame();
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
      if (room->GetGameResult() == GameResult::Lose) RunHook(GameStages::StartMatchingCD);
      RunHook(GameStages::RefreshRank);
      CheckRankReward();
    }
    EventManager::TriggerActionOnBattleRelease();
    room->BattleRelease(isShowOpera, isExit);
    roomManager.reset();
    SaveData();
    // A released room is a save point of its own.
    if (platform::Engine* engine = platform::Engine::Get()) engine->Prefs().Flush();
  }
  RunHook(isShowOpera ? GameStages::ShowOperaBack : GameStages::OpenMainView);
}

void GameManager::CheckRankReward() {
  auto hook = hooks.find(std::string_view(GameStages::CheckRankReward));
  if (hook != hooks.end() && hook->second) {
    hook->second(*this);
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

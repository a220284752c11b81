/*
 * Ties the parts to the scene object's life. Awake makes them current and starts the boot routine,
 * which awaits Init; Init runs built-in steps and installed slots in a fixed order and suspends at
 * the awaited ones. Frame, pause and quit calls can therefore arrive while the boot is still under
 * way, and the flag set by boot.SetInit decides what they may do. OnDestroy stops the routine
 * before it takes anything else down.
 */
#include "foundation/GameManager.h"

#include "foundation/EventManager.h"
#include "foundation/EventNames.h"
#include "foundation/PlayerPrefsKey.h"
#include "foundation/PlayerPrefsTools.h"
#include "foundation/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace {

// Add and Remove both get their handler here, so the two name the same object and method.
GameAction<bool> NetHandler(GameManager* game) {
  return GameAction<bool>::Bind(game, &GameManager::OnActionOnHaveNetChange);
}

}  // namespace

void GameManager::Awake() {
  SingletonMono<GameManager>::Awake();
  if (!IsInstance()) return;  // a duplicate: its object is on its way out
  // The parts become current before the boot starts, because stages may look them up through
  // Instance().
  boot.MakeCurrent(true);
  clock.MakeCurrent(true);
  saves.MakeCurrent(true);
  rooms.MakeCurrent(true);
  // Called after the time-away slots; with no room open the seconds are dropped here.
  clock.OnAway = [this](int seconds) {
    if (const std::shared_ptr<IRoomManager>& room = rooms.RoomManager()) room->OffLine(seconds);
  };
  platform::Engine* engine = platform::Engine::Get();
  if (engine == nullptr) {
    platform::Log::Error("GameManager: no engine runs; the game does not boot");
    return;
  }
  engine->SetSleepTimeout(platform::Engine::kSleepNever);
  // Run awaits Init inside a try block, so a std::exception from a step ends up in the boot's
  // failure handling.
  routines.Start(boot.Run(Init(), *this), "GameManager::Boot");
}

void GameManager::OnDestroy() {
  routines.StopAll();
  // The flag is set only once Init has subscribed, so a boot that ended earlier removes nothing.
  if (subscribedNet) EventManager::ActionOnHaveNetChange.Remove(NetHandler(this));
  subscribedNet = false;
  // Clears the global pointer only if it is this manager's, before the controllers are destroyed.
  if (ControllerManager::Game() == controllerManager.get()) ControllerManager::SetGame(nullptr);
  boot.MakeCurrent(false);
  clock.MakeCurrent(false);
  saves.MakeCurrent(false);
  rooms.MakeCurrent(false);
  SingletonMono<GameManager>::OnDestroy();
}

// --- boot ---

platform::Task<void> GameManager::Init() {
  // LogStage counts up before it logs, so the next step is 01. Empty slots take a number too:
  // PreLoadViews is step 09 whatever is installed.
  boot.Restart();
  boot.RunBootHook(GameStage::SDKManagerInit, *this);
  // Comes before the first await, so the time base and the login network state are those of the
  // boot's start.
  clock.Start();
  boot.LogStage("SoundManager.Init", true);
  SoundManager::getInstance().Init();
  SoundManager::getInstance().PlaySound(SoundName::BGM, true);
  co_await boot.RunBootStage(GameStage::RegisterDataModule, *this);
  boot.RunBootHook(GameStage::InitializePurchasing, *this);
  boot.LogStage("ControllerManager", true);
  controllerManager = std::make_unique<ControllerManager>();
  if (IsInstance()) ControllerManager::SetGame(controllerManager.get());
  boot.RunBootHook(GameStage::UIManagerSetRoot, *this);
  boot.RunBootHook(GameStage::PlayerInfoInit, *this);
  boot.RunBootHook(GameStage::RankingManagerDeserialize, *this);
  boot.LogStage("PreLoadViews", true);
  co_await PreLoadViews();
  co_await boot.RunBootStage(GameStage::OpenMainView, *this);
  boot.RunBootHook(GameStage::RobotManager, *this);
  boot.RunBootHook(GameStage::OperaControllerSubscribe, *this);
  boot.RunBootHook(GameStage::MatchingManagerInit, *this);
  boot.LogStage("ActionOnHaveNetChange.Subscribe", true);
  EventManager::ActionOnHaveNetChange.Add(NetHandler(this));
  subscribedNet = true;
  boot.RunBootHook(GameStage::InitRankData, *this);
  boot.RunBootHook(GameStage::RefreshRank, *this);
  boot.LogStage("CheckRankReward", true);
  CheckRankReward();
  boot.LogStage("CheckOffLine", true);
  // Only asks for the time; the time away is applied in the answer's callback, which Init does not
  // await.
  CheckOffLine();
  boot.RunBootHook(GameStage::SevenDayAnlyze, *this);
  boot.RunBootHook(GameStage::GuideGameEnter, *this);
  // Set before the await below: from here a pause may store the offline time and a resume checks
  // it, even while RemoteSettings is running.
  boot.SetInit();
  co_await boot.RunBootStage(GameStage::RemoteSettings, *this);
  boot.RunBootHook(GameStage::LoadingViewClose, *this);
  platform::Log::Info("GameManager boot: done");
  // Set ahead of the hook, so BootDone code already sees IsBootDone() as true.
  boot.SetBootDone();
  boot.RunBootHook(GameStage::BootDone, *this);
  boot.RunBootHook(GameStage::LogGameStart, *this);
}

platform::Task<void> GameManager::PreLoadViews() {
  // Install this slot with InstallStage: a hook would pass the check, but RunStage awaits only a
  // stage body.
  if (!GameBoot::IsInstalled(GameStage::PreLoadViews)) {
    platform::Log::Info("GameManager: no views to preload yet (empty stage)");
    co_return;
  }
  co_await GameBoot::RunStage(GameStage::PreLoadViews, *this);
}

// --- every frame, pause, resume, quit ---

void GameManager::Update(float deltaTime) {
  SingletonMono<GameManager>::Update(deltaTime);
  clock.Update();
}

void GameManager::OnApplicationPause(bool isPause) {
  SingletonMono<GameManager>::OnApplicationPause(isPause);
  EventManager::Call(EventNames::APPLICATION_PAUSE, isPause);
  if (isPause) {
    saves.SaveData();
    clock.SaveOfflineTime();
    PlayerPrefsTools::SetData(PlayerPrefsKey::LastBattleResult, rooms.LastBattleResultValue());
  } else if (boot.IsInit()) {
    // A resume during the boot is skipped, as Init makes this check itself before it sets the
    // flag.
    clock.CheckOffLine();
  }
}

void GameManager::OnApplicationQuit() {
  SingletonMono<GameManager>::OnApplicationQuit();
  saves.SaveData();
  // Closing the game is time away too (a desktop quits without going to the background first).
  clock.SaveOfflineTime();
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

// The ids are ignored: StartGame takes no arguments and leaves the choice of room to RoomHost.
void GameManager::OnActionOnOperaFrontComplate(int, int, int) {
  StartGame();
}
void GameManager::OnActionOnStartSearchGame(int) {
  StartGame();
}

#include "battle/BattleInstall.h"

#include "battle/view/BattleComponents.h"
#include "battle/view/BattleController.h"
#include "battle/level/BattleManager.h"
#include "battle/level/BattleManagerRound.h"
#include "battle/levelend/LevelEndController.h"
#include "battle/levelend/LevelEndTools.h"
#include "battle/level/LevelManager.h"
#include "battle/room/RoomManager.h"
#include "battle/levelend/SearchLevelEndController.h"
#include "battle/view/UIBattleView.h"
#include "battle/levelend/UILevelEndView.h"
#include "battle/levelend/UIResurrectionView.h"
#include "battle/levelend/UISearchLevelEndView.h"
#include "battle/levelend/UISpecialCluesItem.h"
#include "battle/levelend/UISpecialCluesPromptView.h"
#include "foundation/ControllerCatalog.h"
#include "foundation/RoomHost.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/PopupBoxManager.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

#include <exception>

namespace {

template <typename T>
platform::Task<void> OpenView() {
  co_await UIManager::getInstance().Open<T>();
}

// The offer is the only way on from a time-up: without it the game is scored.
platform::Task<void> OpenResurrection() {
  try {
    co_await OpenView<UIResurrectionView>();
  } catch (const std::exception& error) {
    platform::Log::Error("BattleInstall: the resurrection offer cannot open ({}); the game ends", error.what());
    if (RoomHost* rooms = RoomHost::Instance()) rooms->EndGame(true);
  }
}

// Without the prompt the level starts at once.
platform::Task<void> OpenSpecialClues() {
  try {
    co_await OpenView<UISpecialCluesPromptView>();
  } catch (const std::exception& error) {
    platform::Log::Error("BattleInstall: the special clues cannot open ({}); the level starts", error.what());
    BattleController* screen = BattleController::Get();
    BattleManager* battle = screen ? screen->Battle() : nullptr;
    if (battle && battle->LevelManager) battle->LevelManager->YieldStartLevel();
  }
}

}  // namespace

void BattleInstall::RegisterTypes(platform::Engine& engine) {
  platform::ComponentRegistry& registry = engine.Components();
  RegisterBattleComponents(registry, engine.Ui());
  RegisterUIView<UILevelEndView>(registry, UILevelEndView::ClassName);
  RegisterUIView<UISearchLevelEndView>(registry, UISearchLevelEndView::ClassName);
  RegisterUIView<UIResurrectionView>(registry, UIResurrectionView::ClassName);
  RegisterUIView<UISpecialCluesPromptView>(registry, UISpecialCluesPromptView::ClassName);
  RegisterUIView<UISpecialCluesItem>(registry, UISpecialCluesItem::ClassName);
  ControllerCatalog& catalog = ControllerCatalog::Game();
  catalog.Register<BattleController>();
  catalog.Register<LevelEndController>();
  catalog.Register<SearchLevelEndController>();
}

void BattleInstall::Wire() {
  RoomHost::RoomFactory.Set([](int roomID, int chapterId, int chapterGameId, GameType gameType,
                                  BattleType battleType, const std::vector<int>& levelId) {
    return std::shared_ptr<IRoomManager>(
        RoomManager::CreateRoom(roomID, chapterId, chapterGameId, gameType, battleType, {}, levelId));
  });
  RoomHooks& hooks = RoomManager::Hooks;
  // A find level's round: its battle manager, handed the room, loads the pictures.
  hooks.MakeRound.Set([](RoomManager& room) -> platform::Task<std::unique_ptr<IScoreRound>> {
    auto round = std::make_unique<BattleManagerRound>(room);
    round->SetScreen(BattleController::Get());
    co_await round->Battle().Init(room.GameType);
    co_return round;
  });
  // Not a black screen for ever: the box says the data is damaged, and its
  // button (outside the room's routines, which die with the room) releases it.
  hooks.RoundNotPrepared.Set([] {
    PopupBoxData data;
    data.title = "无法开始游戏";
    data.info = "游戏数据已损坏，请重新安装";
    data.btnYesText = "返回";
    data.btnYesEvent = [] {
      if (RoomHost* rooms = RoomHost::Instance()) rooms->BattleRelease(false, true);
    };
    PopupBoxManager::Show(std::move(data));
  });
  hooks.OpenBattleView.Set([]() -> platform::Task<void> {
    if (BattleController* battle = BattleController::Get()) WireBattleController(*battle);
    co_await UIManager::getInstance().Open<UIBattleView>();
  });
  hooks.SetLevelEndComplete.Set([](bool isComplete) {
    if (LevelEndController* end = LevelEndController::Get()) end->IsComplete = isComplete;
  });
  hooks.OpenLevelEndView.Set([] { return OpenView<UILevelEndView>(); });
  hooks.SetSearchLevelEnd.Set([](const SearchLevelEndData& data) {
    SearchLevelEndController* end = SearchLevelEndController::Get();
    if (end == nullptr) return;
    end->LastExp = data.LastExp;
    end->CurExp = data.CurExp;
    end->LastLevelData = data.LastLevelData;
    end->CurLevelData = data.CurLevelData;
  });
  hooks.OpenSearchLevelEndView.Set([] { return OpenView<UISearchLevelEndView>(); });
}

// The registry's controller is wired once, by the first battle view it opens;
// an offer a test has put in already stays.
void BattleInstall::WireBattleController(BattleController& battle) {
  if (!battle.ShowResurrectionView)
    battle.ShowResurrectionView = [] { LevelEndTools::Start(OpenResurrection(), "the resurrection offer"); };
  if (!battle.ShowSpecialCluesPrompt)
    battle.ShowSpecialCluesPrompt = [] { LevelEndTools::Start(OpenSpecialClues(), "the special clues"); };
}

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
#include "foundation/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/PopupBoxManager.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

#include <exception>

namespace {

template <typename T>
platform::Task<void> OpenView(UIValues values = {}) {
  co_await UIManager::getInstance().Open<T>(std::move(values));
}

// The offer is the only way on from a time-up: without it the game is scored.
// Both offers are handed the round's controller.
platform::Task<void> OpenResurrection(BattleController* battle) {
  try {
    UIValues values;  // named: a braced temporary in a co_await trips the compiler
    values.emplace_back(battle);
    co_await OpenView<UIResurrectionView>(std::move(values));
  } catch (const std::exception& error) {
    platform::Log::Error("BattleInstall: the resurrection offer cannot open ({}); the game ends", error.what());
    if (RoomHost* rooms = RoomHost::Instance()) rooms->EndGame(true);
  }
}

// Without the prompt the level starts at once.
platform::Task<void> OpenSpecialClues(BattleController* screen) {
  try {
    UIValues values;
    values.emplace_back(screen);
    co_await OpenView<UISpecialCluesPromptView>(std::move(values));
  } catch (const std::exception& error) {
    platform::Log::Error("BattleInstall: the special clues cannot open ({}); the level starts", error.what());
    BattleManager* battle = screen->Battle();
    if (battle && battle->LevelManager) battle->LevelManager->YieldStartLevel();
  }
}

// What a room asks of the battle: its rounds and its level ends.
class BattlePlay final : public IRoomPlay {
 public:
  // A round: its battle manager, handed the room, loads the pictures; its
  // battle controller is made for it, with the level end's offers.
  platform::Task<std::unique_ptr<IScoreRound>> MakeRound(RoomManager& room) override {
    auto round = std::make_unique<BattleManagerRound>(room, SoundManager::getInstance());
    auto screen = std::make_unique<BattleController>();
    BattleInstall::WireBattleController(*screen);
    round->SetScreen(std::move(screen));
    co_await round->Battle().Init(room.GameType);
    co_return round;
  }

  // Not a black screen for ever: the box says the data is damaged, and its
  // button (outside the room's routines, which die with the room) releases it.
  void RoundNotPrepared() override {
    PopupBoxData data;
    data.title = "无法开始游戏";
    data.info = "游戏数据已损坏，请重新安装";
    data.btnYesText = "返回";
    data.btnYesEvent = [] {
      if (RoomHost* rooms = RoomHost::Instance()) rooms->BattleRelease(false, true);
    };
    PopupBoxManager::Show(std::move(data));
  }

  void SetLevelEndComplete(RoomManager& room, bool isComplete) override {
    if (LevelEndController* end = LevelEndController::Current()) {
      end->room = room.weak_from_this();
      end->IsComplete = isComplete;
    }
  }
  platform::Task<void> OpenLevelEndView() override { return OpenView<UILevelEndView>(); }

  void SetSearchLevelEnd(const SearchLevelEndData& data) override {
    SearchLevelEndController* end = SearchLevelEndController::Current();
    if (end == nullptr) return;
    end->LastExp = data.LastExp;
    end->CurExp = data.CurExp;
    end->LastLevelData = data.LastLevelData;
    end->CurLevelData = data.CurLevelData;
    end->room = data.Room;
  }
  platform::Task<void> OpenSearchLevelEndView() override { return OpenView<UISearchLevelEndView>(); }
};

}  // namespace

IRoomPlay& BattleInstall::Play() {
  static BattlePlay play;
  return play;
}

void BattleInstall::RegisterTypes(platform::Engine& engine) {
  platform::ComponentRegistry& registry = engine.Components();
  RegisterBattleComponents(registry, engine.Ui());
  RegisterUIView<UILevelEndView>(registry, UILevelEndView::ClassName);
  RegisterUIView<UISearchLevelEndView>(registry, UISearchLevelEndView::ClassName);
  RegisterUIView<UIResurrectionView>(registry, UIResurrectionView::ClassName);
  RegisterUIView<UISpecialCluesPromptView>(registry, UISpecialCluesPromptView::ClassName);
  RegisterUIView<UISpecialCluesItem>(registry, UISpecialCluesItem::ClassName);
  ControllerCatalog& catalog = ControllerCatalog::Game();
  catalog.Register<LevelEndController>();
  catalog.Register<SearchLevelEndController>();
}

void BattleInstall::Wire() {
  RoomHost::RoomFactory.Set([](int roomID, int chapterId, int chapterGameId, GameType gameType,
                                  BattleType battleType, const std::vector<int>& levelId) {
    return std::shared_ptr<IRoomManager>(
        RoomManager::CreateRoom(roomID, chapterId, chapterGameId, gameType, battleType, {}, levelId));
  });
  RoomManager::UsePlay(&Play());
}

// A round's controller gets its offers as the round is made.
void BattleInstall::WireBattleController(BattleController& battle) {
  BattleController* screen = &battle;
  battle.ShowResurrectionView = [screen] {
    screen->routines.Start(OpenResurrection(screen), "the resurrection offer");
  };
  battle.ShowSpecialCluesPrompt = [screen] {
    screen->routines.Start(OpenSpecialClues(screen), "the special clues");
  };
}

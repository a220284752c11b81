#include "app/GameWiring.h"

#include "ui/SlicedSprites.h"
#include "battle/BattleComponents.h"
#include "battle/LevelEndBoot.h"
#include "battle/LevelEndHooks.h"
#include "battle/PlayLevelBoot.h"
#include "battle/RoomManager.h"
#include "foundation/GameConfig.h"
#include "foundation/GameManager.h"
#include "foundation/GameStages.h"
#include "foundation/ResourcesManager.h"
#include "meta/UIMainView.h"
#include "meta/power/PowerAddController.h"
#include "meta/shop/ShopBoot.h"
#include "platform/assets/AssetLoader.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Ref.h"
#include "player/PlayerStages.h"
#include "story/OperaController.h"
#include "story/StoryController.h"
#include "story/UICutScenesView.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/PreLoadModule.h"
#include "ui/PopupBoxManager.h"
#include "ui/UIComponents.h"
#include "ui/UILoadingView.h"
#include "ui/UIManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

// The boot screen: made on the "Main" scene's first frame, when the tables
// start loading, and hidden when the boot is over.
struct LoadingScreen {
  platform::Ref<UILoadingView> view;
};

platform::Task<void> RegisterTables(GameManager& game, std::shared_ptr<LoadingScreen> screen) {
  if (platform::Node* root = game.UIRoot.Get()) screen->view = UILoadingView::Create(*root);
  // Named locals, not temporaries of the co_await: GCC 12 destroys those twice.
  DataModuleManger::ByteSource source = &ResourcesManager::LoadBytes;
  DataModuleManger::ProgressCallback progress = [screen](int loaded, int) {
    if (loaded == 0 && screen->view) screen->view->Loading();
  };
  co_await DataModuleManger::getInstance().RegisterDataModule(std::move(source), std::move(progress));
}

// The cut-scene view belongs to its own layer above the views; every other
// view loads under the interface root.
platform::Task<UIBase*> LoadView(GameManager& game, std::string name) {
  UIManager& ui = UIManager::getInstance();
  if (name == UICutScenesView::ClassName && !ui.GetView<UICutScenesView>()) {
    platform::NodeRef layer = game.CutScenesRoot;
    co_return co_await ui.LoadView<UICutScenesView>(layer, true);
  }
  co_return co_await ui.GetView(std::move(name));
}

bool HasTemplate(const std::string& name) {
  platform::Engine* engine = platform::Engine::Get();
  const std::string address =
      ResourcesManager::Address(GameConfig::UIViewPath, name, GameConfig::fileExtPrefabe);
  return engine && engine->Assets().Root().Resolve(address).Ok();
}

// One view after another, in table order. A view whose template is not in the
// asset tree (a feature still being built) is skipped; a template that is
// there but fails to load stops the boot like any other failing stage.
platform::Task<void> PreLoadViews(GameManager& game) {
  auto module = DataModuleManger::getInstance().GetDataModule<PreLoadModule>();
  if (!module) {
    platform::Log::Warning("GameWiring: no preload table; no view is preloaded");
    co_return;
  }
  for (const auto& row : module->listData) {
    const std::string name = row->DataTemp->ViewName.str();
    if (!HasTemplate(name)) {
      platform::Log::Info("GameWiring: {} has no template yet; not preloaded", name);
      continue;
    }
    UIBase* view = co_await LoadView(game, name);
    if (view->GetNode()->ActiveSelf()) view->Show(false);
  }
}

PopupBoxData ToBoxData(const ReceivedItemBox& box) {
  PopupBoxData data;
  data.title = box.title;
  data.info = box.info;
  data.num = box.num;
  data.icon = box.icon;
  data.iconName = box.iconName;
  data.btnYesText = box.btnYesText;
  return data;
}

}  // namespace

void GameWiring::Install(platform::Engine& engine, const GameStart& start) {
  InstallFolders(engine, start);
  InstallBootStages(start);
  InstallRooms();
}

void GameWiring::InstallFolders(platform::Engine& engine, const GameStart& start) {
  RegisterUIComponents(engine);
  SlicedSprites::Register(engine);
  // Preloaded battle views need their component types before the first battle.
  RegisterBattleComponents(engine.Components(), engine.Ui());
  // The battle's own boot stages first: the level end wraps its battle view hook.
  PlayLevelBoot::Install(start.playLevel);
  LevelEndBoot::Install();
  PlayerInfoHooks player;
  player.ShowItemBox = [](const ReceivedItemBox& box) { PopupBoxManager::Show(ToBoxData(box)); };
  // SetLastRank stays empty until the season's rank controller exists.
  PlayerStages::Install(std::move(player));
  StoryController::Install(engine);
  OperaController::Install(engine);
  UIMainView::Install(engine);
  UIMainView::InstallStages();
  ShopBoot::RegisterComponents(engine.Components());
  ShopBoot::Install();
  InstallStory();
  InstallPowerOffers();
}

// Every place that lacks power offers the power box; what it passes on runs
// once power has been added.
void GameWiring::InstallPowerOffers() {
  auto offer = [](std::function<void()> callBack) {
    if (PowerAddController* power = PowerAddController::Current()) power->ShowNoPowerTip(std::move(callBack));
  };
  StoryController::Hooks.ShowNoPowerTip = [offer] { offer(nullptr); };
  OperaController::Hooks.ShowNoPowerTip = [offer] { offer(nullptr); };
  LevelEndHooks::Get().ShowNoPowerTip = offer;
}

// A chapter card's buttons hand the game over to the dialogue flow, which
// makes the room and starts the battle when the opening scene is over.
void GameWiring::InstallStory() {
  StoryController::Hooks.StartChapterGame = [](std::shared_ptr<ChaptersDataItem> chapter, int chapterGameId) {
    OperaController* opera = OperaController::Current();
    if (!opera) {
      platform::Log::Error("GameWiring: no OperaController; chapter game {} cannot start", chapterGameId);
      return;
    }
    opera->SetChapterGameId(std::move(chapter), chapterGameId);
    opera->ShowOperaFront();
  };
  StoryController::Hooks.StartSearchGame = [](int chapterId) {
    if (OperaController* opera = OperaController::Current()) opera->StartSearchGame(chapterId);
  };
}

void GameWiring::InstallBootStages(const GameStart& start) {
  auto screen = std::make_shared<LoadingScreen>();
  GameManager::SetBootStage(GameStages::RegisterDataModule,
                            [screen](GameManager& game) { return RegisterTables(game, screen); });
  GameManager::SetHook(GameStages::UIManagerSetRoot, [](GameManager& game) {
    UIManager& ui = UIManager::getInstance();
    ui.SetUIRoot(game.UIRoot.Get());
    ui.SetPopupRoot(game.PopupRoot.Get());
    if (platform::Engine* engine = platform::Engine::Get()) ui.SetUICamera(&engine->MainCamera());
  });
  GameManager::SetBootStage(GameStages::PreLoadViews, [](GameManager& game) { return PreLoadViews(game); });
  const std::optional<int> level = start.playLevel;
  GameManager::SetHook(GameStages::LoadingViewClose, [screen, level](GameManager&) {
    if (screen->view) screen->view->Close();
    if (level) PlayLevelBoot::PlayChapterGame(*level);
  });
}

// One profile for the whole game: the room and the story read the one the
// player stages restored.
void GameWiring::InstallRooms() {
  GameManager::SetRoomFactory([](int roomID, int chapterId, int chapterGameId, GameType gameType,
                                 BattleType battleType, const std::vector<int>& levelId) {
    return std::shared_ptr<IRoomManager>(
        RoomManager::CreateRoom(roomID, chapterId, chapterGameId, gameType, battleType, {}, levelId));
  });
  RoomHooks& room = RoomManager::Hooks;
  room.GetPlayerInfo = [] { return PlayerStages::GetPlayerInfo(); };
  room.CloseMainView = [] { UIManager::getInstance().Close<UIMainView>(); };
  room.GetChapterDifficult = [](int chapterId) {
    StoryController* story = StoryController::Current();
    return story ? story->GetChapterDifficultLevel(chapterId) : 1;
  };
  room.GetChapterDifficultExp = [](int chapterId) {
    StoryController* story = StoryController::Current();
    return story ? story->GetChapterDifficultExp(chapterId) : 0;
  };
  room.AddChapterDifficultExp = [](int chapterId, int addExp) {
    if (StoryController* story = StoryController::Current()) story->AddChapterDifficultExp(chapterId, addExp);
  };
}

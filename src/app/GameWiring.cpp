#include "app/GameWiring.h"

#include "ui/SlicedSprites.h"
#include "battle/BattleComponents.h"
#include "battle/LevelEndBoot.h"
#include "battle/PlayLevelBoot.h"
#include "battle/RoomManager.h"
#include "foundation/ControllerCatalog.h"
#include "foundation/EventManager.h"
#include "foundation/GameConfig.h"
#include "foundation/GameManager.h"
#include "foundation/GameStages.h"
#include "foundation/ResourcesManager.h"
#include "meta/RankController.h"
#include "meta/UIMainView.h"
#include "meta/UIRankView.h"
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
#include "versus/UIMatchingResultView.h"
#include "versus/VersusStages.h"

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

RankController* Rank() {
  GameManager* game = GameManager::ExistingInstance();
  ControllerManager* controllers = game ? game->GetControllerManager() : nullptr;
  return controllers ? controllers->GetController<RankController>() : nullptr;
}

UIRankView* ActiveRankView() {
  UIRankView* view = UIManager::getInstance().GetView<UIRankView>();
  return view && view->GetNode()->ActiveInHierarchy() ? view : nullptr;
}

void ShowNoNetworkBox() {
  PopupBoxData box;
  box.title = "没有网络";
  box.info = "网络无法链接，无法领取奖励";
  if (platform::Engine* engine = platform::Engine::Get())
    box.icon = engine->Ui().ResolveSprite(std::string(GameConfig::AtlasRankView) + "/UI_PHB_wuwangluo_01");
  PopupBoxManager::Show(box);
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
  InstallVersus();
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
  player.SetLastRank = [](int rank) {
    if (RankController* controller = Rank()) controller->LastRank = rank;
  };
  PlayerStages::Install(std::move(player));
  StoryController::Install(engine);
  OperaController::Install(engine);
  UIMainView::Install(engine);
  UIMainView::InstallStages();
  UIRankView::Install(engine);
  UIMatchingResultView::Install(engine);
  InstallStory();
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

// Versus: the robots and matchmaking, the season with its rank page behind
// the 对战 tab, and the seams between them.
void GameWiring::InstallVersus() {
  ControllerCatalog::Game().Register<RankController>();
  MatchingHooks matching = MatchingManager::GameHooks();
  matching.RefreshMatchingCD = [] {
    if (RankController* rank = Rank()) rank->RefreshMatchingCD();
  };
  matching.ChangeMatchState = [] {
    if (UIRankView* view = ActiveRankView()) view->ChangeMatchState();
  };
  matching.RefreshMatchingDuration = [](int) {
    if (UIRankView* view = ActiveRankView()) view->RefreshMatchingDuration();
  };
  matching.Curtains = [](std::function<void()> closed, std::function<void()> opened) {
    UICutScenesView::OnShow(CutScene::Curtains, std::move(closed), std::move(opened));
  };
  VersusStages::Install(std::move(matching));

  UIRankView::Hooks.GetRankController = [] { return Rank(); };
  UIRankView::Hooks.GetMatching = [] { return VersusStages::GetMatchingManager(); };
  UIRankView::Hooks.GetPlayer = [] { return PlayerStages::GetPlayerInfo(); };
  UIRankView::Hooks.KeepServerTime = [](bool keep) {
    GameManager* game = GameManager::ExistingInstance();
    if (!game) return;
    if (keep)
      game->StartGetSeverTime();
    else
      game->EndGetSeverTime();
  };
  UIRankView::Hooks.IsLoginNotNetWork = [] {
    GameManager* game = GameManager::ExistingInstance();
    return game && game->IsLoginNotNetWork();
  };
  UIRankView::Hooks.NetAvailable = [] { return GameManager::NetAvailable(); };
  UIMainView::Hooks.OpenRankPage = []() -> platform::Task<UIBase*> {
    co_return co_await UIManager::getInstance().Open<UIRankView>();
  };

  GameManager::SetHook(GameStages::RankStartTime, [](GameManager&) {
    RankController* rank = Rank();
    if (!rank) return;
    RankController::Context context;
    context.NetAvailable = [] { return GameManager::NetAvailable(); };
    context.Now = [] {
      GameManager* game = GameManager::ExistingInstance();
      return game ? game->GameTime : platform::DateTime::Now();
    };
    context.Player = [] { return PlayerStages::GetPlayerInfo(); };
    context.ShowNoNetworkBox = ShowNoNetworkBox;
    context.runner = &platform::Engine::Get()->Routines();
    rank->SetContext(std::move(context));
    rank->StartTime();
  });
  GameManager::SetHook(GameStages::CheckRankReward, [](GameManager&) {
    RankController* rank = Rank();
    EventManager::TriggerActionOnRankReward(rank && rank->HasRewardWaiting());
  });
}

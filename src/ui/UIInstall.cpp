#include "ui/UIInstall.h"

#include "foundation/GameConfig.h"
#include "foundation/GameManager.h"
#include "foundation/ResourcesManager.h"
#include "platform/assets/AssetLoader.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Ref.h"
#include "player/PlayerStages.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/PreLoadModule.h"
#include "ui/PopupBoxManager.h"
#include "ui/SlicedSprites.h"
#include "ui/UIComponents.h"
#include "ui/UILoadingView.h"
#include "ui/UIManager.h"

#include <memory>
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
  // What the build's lint holds of the sheets must hold of the files read.
  DataModuleManger::getInstance().CheckReferences();
}

bool HasTemplate(const std::string& name) {
  platform::Engine* engine = platform::Engine::Get();
  const std::string address =
      ResourcesManager::Address(GameConfig::UIViewPath, name, GameConfig::fileExtPrefabe);
  return engine && engine->Assets().Root().Has(address);
}

// One view after another, in table order. A view whose template is not in the
// asset tree (a feature still being built) is skipped; a template that is
// there but fails to load stops the boot like any other failing stage.
platform::Task<void> PreLoadViews() {
  auto module = DataModuleManger::getInstance().GetDataModule<PreLoadModule>();
  if (!module) {
    platform::Log::Warning("UIInstall: no preload table; no view is preloaded");
    co_return;
  }
  for (const auto& row : module->listData) {
    const std::string name = row->DataTemp->ViewName.str();
    if (!HasTemplate(name)) {
      platform::Log::Info("UIInstall: {} has no template yet; not preloaded", name);
      continue;
    }
    UIBase* view = co_await UIManager::getInstance().GetView(name);
    // Put away at once: a view never opened has no close animation to play,
    // and playing it drew the view over the screen for a few frames.
    view->GetNode()->SetActive(false);
  }
}

constexpr const char* kDamagedData = "游戏数据已损坏，请重新安装";
constexpr const char* kCannotSave = "存档无法写入，本次的游戏进度不会保存";

void ShowCannotSave() {
  PopupBoxData data;
  data.title = "提示";
  data.info = kCannotSave;
  PopupBoxManager::Show(std::move(data));
}

// A store that can save at the boot may fail later (the browser's storage
// full): the player is told once, at the first check after the failure, and
// plays on with the progress in memory.
platform::Task<void> WatchStorage(platform::Engine& engine) {
  while (engine.Prefs().CanSave()) co_await platform::WaitForRealMilliseconds(1000);
  ShowCannotSave();
}

void SetRoots(GameManager& game) {
  UIManager& ui = UIManager::getInstance();
  ui.SetUIRoot(game.UIRoot.Get());
  ui.SetPopupRoot(game.PopupRoot.Get());
  ui.SetViewLayer("UICutScenesView", game.CutScenesRoot.Get());
  if (platform::Engine* running = platform::Engine::Get()) ui.SetUICamera(&running->MainCamera());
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

void UIInstall::RegisterTypes(platform::Engine& engine) {
  RegisterUIComponents(engine);
}

void UIInstall::Wire(platform::Engine& engine) {
  SlicedSprites::Register(engine);
  auto screen = std::make_shared<LoadingScreen>();
  GameBoot::InstallStage(GameStage::RegisterDataModule,
                         [screen](GameManager& game) { return RegisterTables(game, screen); });
  GameBoot::InstallHook(GameStage::UIManagerSetRoot, SetRoots);
  GameBoot::InstallHook(GameStage::BootFailed, [](GameManager& game) {
    SetRoots(game);  // the boot may have stopped before it set them
    PopupBoxData data;
    data.title = "无法开始游戏";
    data.info = kDamagedData;
    data.btnYesText = "退出";
    data.btnYesEvent = [] {
      if (platform::Engine* running = platform::Engine::Get()) running->Quit();
    };
    PopupBoxManager::Show(std::move(data));
  });
  GameBoot::InstallStage(GameStage::PreLoadViews, [](GameManager&) { return PreLoadViews(); });
  GameBoot::InstallHook(GameStage::LoadingViewClose, [screen](GameManager&) {
    if (screen->view) screen->view->Close();
    platform::Engine* running = platform::Engine::Get();
    if (!running) return;
    if (!running->Prefs().CanSave())
      ShowCannotSave();
    else
      UIManager::getInstance().Start(WatchStorage(*running), "UIInstall: the store during play");
  });
  PlayerStages::Hooks.ShowItemBox.Set(
      [](const ReceivedItemBox& box) { PopupBoxManager::Show(ToBoxData(box)); });
}

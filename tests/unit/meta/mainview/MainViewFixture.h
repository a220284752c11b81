// MainViewFixture: the story's headless game (templates, two chapters, eight
// heads of which 1 to 4 are owned, a profile "小林" with 5 power and 1000
// gold) booted through GameManager with the main view's stages, so the main
// view opens as at a real start. The power clock, the power offer and the
// analytics sink are the test's own; a stand-in round lets a room be released.
#pragma once

#include "meta/MetaInstall.h"
#include "meta/guide/GuideController.h"
#include "player/PlayerStages.h"
#include "StoryFixture.h"
#include "battle/room/IScoreRound.h"
#include "battle/room/RoomManager.h"
#include "foundation/ControllerCatalog.h"
#include "foundation/GameManager.h"
#include "foundation/GameStages.h"
#include "meta/home/UIMainView.h"
#include "meta/shop/ShopInstall.h"
#include "meta/rank/UIRankView.h"
#include "platform/ui/Image.h"
#include "versus/MatchEndController.h"
#include "versus/VersusStages.h"

#include <filesystem>
#include "IdleRound.h"
#include "ServicesStandIn.h"

#include <memory>
#include <string>
#include <vector>

namespace main_view_test {


class MainViewFixture : public story_test::StoryFixture {
 protected:
  // The packed atlases too: panels and ribbons are sliced sprites of them.
  static void SetUpTestSuite() {
    StoryFixture::SetUpTestSuite();
    namespace fs = std::filesystem;
    fs::path atlases = story_test::BinaryDir() / "assets" / story_test::kTemp / "Atlas";
    if (fs::exists(atlases))
      fs::copy(atlases, *assetRoot / story_test::kTemp / "Atlas",
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }

  void SetUp() override {
    StoryFixture::SetUp();
    player->InitHead();
    GameManager::ClearStages();
    ControllerCatalog::Game().Clear();
    UIMainView::Hooks = {};
    ServicesStandIn& services = ServicesStandIn::Use();
    services.OnOpenMainView([] { MetaInstall::OpenMainView(); });
    services.OnCloseMainView([] { MetaInstall::CloseMainView(); });
    services.OnLogEvent([this](const std::string& name, const std::string&) {
      events.push_back(name);
    });
    RoomManager::Hooks = {};
    PlayerStages::Hooks = {};
    UIRankView::Hooks = {};
    VersusStages::Hooks = {};
    GuideController::Hooks = {};
    MatchEndController::Hooks = {};
    PlayerStages::UsePlayerInfo(nullptr);
    PlayerStages::UsePlayerInfo(player.get());
  }
  void TearDown() override {
    ShopInstall::Release();
    StoryFixture::TearDown();
    UIMainView::Hooks = {};
    ShopInstall::ClearHooks();
    RoomManager::Hooks = {};
    PlayerStages::Hooks = {};
    UIRankView::Hooks = {};
    VersusStages::Hooks = {};
    GuideController::Hooks = {};
    MatchEndController::Hooks = {};
    PlayerStages::UsePlayerInfo(nullptr);
    GameManager::ClearStages();
    ControllerCatalog::Game().Clear();
  }

  // Boots the game: the main view opens with the story tab on.
  void BootGame(bool fakeText = true) {
    Boot(fakeText);
    MetaInstall::RegisterTypes(game->GetEngine());
    // The main view's own stages (its ways in and out are the services SetUp gave).
    MetaInstall::Wire();
    // The power clock and the power box are the test's own.
    UIMainView::Hooks.PowerAddTime = {};
    UIMainView::Hooks.PowerAddTime.Set([this] { return powerAddTime; });
    UIMainView::Hooks.ShowAddPowerTip = {};
    UIMainView::Hooks.ShowAddPowerTip.Set([this] { ++powerOffers; });
    GameManager::InstallHook(GameStage::StartMatchingCD, [this](GameManager&) { ++matchingCooldowns; });
    // The manager beside the fixture's interface root; its Awake starts the boot.
    game->GetEngine().Scenes().ActiveScene()->CreateRoot("GameManager")->AddComponent<GameManager>();
    ASSERT_NE(GameManager::Instance(), nullptr);
    game->AdvanceSeconds(1);
    ASSERT_TRUE(GameManager::Instance()->IsInit());
    main = UIManager::getInstance().GetView<UIMainView>();
    ASSERT_NE(main, nullptr);
  }

  // Counts the main view's openings from the way back out of a game.
  void CountMainViewOpenings() {
    GameManager::ClearStage(GameStage::BackToMainView);
    GameManager::InstallHook(GameStage::BackToMainView, [this](GameManager&) {
      ++mainViewOpenings;
      UIManager::getInstance().Start(
          []() -> platform::Task<void> { co_await UIManager::getInstance().Open<UIMainView>(); }(), "open UIMainView");
    });
  }

  // A versus room in play, as matchmaking hands it to GameManager.
  std::shared_ptr<RoomManager> StartVersusRoom() {
    auto room =
        std::make_shared<RoomManager>(1, 0, -1, GameType::FindLevel, BattleType::PVP, std::vector<int>{1101});
    room->SetRound(std::make_unique<IdleRound>());
    GameManager::Instance()->SetRoomManager(room);
    return room;
  }

  // The name of the sprite an image shows, "" without one.
  std::string SpriteName(std::string_view path) {
    platform::Node* node = game->Find(path);
    auto* image = node ? node->GetComponent<platform::Image>() : nullptr;
    return image && image->GetSprite() ? image->GetSprite()->name : "";
  }
  bool HasHeadPictures() const {
    return std::filesystem::exists(*assetRoot / story_test::kTemp / "Textures");
  }

  UIMainView* main = nullptr;
  int powerAddTime = 1800;
  int powerOffers = 0;
  int matchingCooldowns = 0;
  int mainViewOpenings = 0;
  std::vector<std::string> events;
};

}  // namespace main_view_test

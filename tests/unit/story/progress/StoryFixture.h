// StoryFixture: a headless game with the story's and the main view's
// templates, two chapters of tables (chapter 1: five games that unlock
// chapter 2 and pay 500 gold and 2 tips; chapter 2: two games, the last case),
// a profile and a StoryController of the test's own. Pictures and atlases come
// from the build's generated asset tree when it has one.
#pragma once

#include "story/StoryInstall.h"
#include "player/PlayerStages.h"
#include "RowText.h"
#include "UiRootScene.h"
#include "foundation/GameScenes.h"
#include "foundation/ResourcesManager.h"
#include "platform/engine/Engine.h"
#include "platform/harness/GameHarness.h"
#include "platform/render/ImageFile.h"
#include "player/PlayerInfo.h"
#include "story/StoryController.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/ChapterGameDataModule.h"
#include "tables/modules/ChaptersDataModule.h"
#include "tables/modules/HeadDataModule.h"
#include "tables/modules/ItemDataModule.h"
#include "tables/modules/LevelDataModule.h"
#include "tables/modules/SearchLevelDataModule.h"
#include "ui/PopupBoxManager.h"
#include "ui/SlicedSprites.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ServicesStandIn.h"

#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace story_test {

namespace fs = std::filesystem;
// The same relative path is used under the test's own root and under the build's generated assets,
// so folders copy across without renaming.
inline const fs::path kTemp = "Assets/ResourcesTemp";

// With the variable unset this is the working directory, so the tests then have to be started
// where the content folders can be found.
inline fs::path SourceDir() {
  const char* dir = std::getenv("GAME_SOURCE_DIR");
  return dir ? fs::path(dir) : fs::path(".");
}
inline fs::path BinaryDir() {
  const char* dir = std::getenv("GAME_BINARY_DIR");
  return dir ? fs::path(dir) : fs::path(".");
}

// Callers name Row themselves, as in Make<Level_Item>(...), because it can't be deduced from a
// lambda. The fill function runs before Make returns, so it may capture the caller's locals by
// reference.
template <typename Row>
std::shared_ptr<Row> Make(std::function<void(Row&)> fill) {
  auto row = std::make_shared<Row>();
  fill(*row);
  return row;
}

// Builds a fresh asset tree in the temp directory and returns its path; the caller has to delete
// it. The process id in the name keeps test processes that run side by side out of each other's
// files.
inline fs::path MakeAssetRoot(const std::string& tag) {
  fs::path root = fs::temp_directory_path() / (tag + "_" + std::to_string(::getpid()));
  fs::path views = root / kTemp / "Prefab/UI/View";
  fs::create_directories(views);
  fs::path items = root / kTemp / "Prefab/UI/Item";
  fs::create_directories(items);
  // A folder that doesn't exist makes the iterator throw, so a wrong source directory shows up
  // here and not later as a view that can't be opened.
  for (const char* folder : {"content/views/ui", "content/views/story", "content/views/meta"})
    for (const auto& entry : fs::recursive_directory_iterator(SourceDir() / folder)) {
      if (!entry.is_regular_file()) continue;
      // As the content step does: templates under items/ are items, the others views.
      const bool item = entry.path().parent_path().filename() == "items";
      // Subfolders are dropped and only the stem is kept: story/items/Foo.json would land as
      // Item/Foo.prefab. Stems therefore have to be unique within the views and within the items,
      // or one template replaces another.
      fs::copy_file(entry.path(), (item ? items : views) / (entry.path().stem().string() + ".prefab"),
                    fs::copy_options::overwrite_existing);
    }
  fs::create_directories(root / kTemp / "Sound");
  // One byte is enough for the sound files to exist under their names; they hold no audio.
  for (const char* sound : {"Button", "ShowBox", "MainButton", "GetItem"})
    std::ofstream(root / kTemp / "Sound" / (std::string(sound) + ".mp3")) << "x";
  // The pictures and the packed atlases: panels and ribbons are sliced sprites of them.
  for (const char* folder : {"Textures", "Atlas"}) {
    fs::path generated = BinaryDir() / "assets" / kTemp / folder;
    // A build without generated assets is accepted: the copy is skipped and the tree simply has no
    // pictures.
    if (fs::exists(generated))
      fs::copy(generated, root / kTemp / folder,
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  return root;
}

// The asset tree is built once per suite, while the tables, player and controller are new for each
// test. The game exists only after a test calls Boot, and the helpers that open views, run tasks
// or read the screen need it.
class StoryFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { assetRoot = new fs::path(MakeAssetRoot("story_test")); }
  static void TearDownTestSuite() {
    fs::remove_all(*assetRoot);
    delete assetRoot;
  }

  // The tables come first so that the player and the controller find their rows from the start.
  // Hooks and services are static, so they are set again for each test.
  void SetUp() override {
    RegisterTables();
    player = std::make_unique<PlayerInfo>(1001, 1, "小林");
    // The resource numbers are the item ids registered below: 0 is 体力 and 1 is 金币, the one Gold()
    // reads.
    player->AddRes(0, 5, false);
    player->AddRes(1, 1000, false);
    story = std::make_unique<StoryController>();
    StoryController::Hooks = {};
    // Going through null first means the new player is set from the same state whatever ran
    // before.
    PlayerStages::UsePlayerInfo(nullptr);
    PlayerStages::UsePlayerInfo(player.get());
    StoryController::Hooks.GetStoryController.Set([this] { return story.get(); });
    // Starting a game is only recorded. Chapter 1 with id 103 is stored as 1103, which stays
    // unambiguous while ids are below 1000.
    StoryController::Hooks.StartChapterGame.Set([this](std::shared_ptr<ChaptersDataItem> chapter, int id) {
      started.push_back(chapter->DataTemp->ID * 1000 + id);
    });
    ServicesStandIn& services = ServicesStandIn::Use();
    services.OnOpenMainView([this] { ++mainViewOpened; });
    services.OnCloseMainView([] {});
  }
  // The order matters. Views, popups and resources are let go while the engine still exists, then
  // the game. The hooks capture this fixture, so they are cleared before the controller and player
  // they hand out are destroyed. The tables go last, after their users.
  void TearDown() override {
    UIManager::Release();
    PopupBoxManager::Release();
    ResourcesManager::Clear();
    game.reset();
    StoryController::Hooks = {};
    GameServices::Reset();
    PlayerStages::UsePlayerInfo(nullptr);
    story.reset();
    player.reset();
    DataModuleManger::getInstance().ClearAll();
  }

  // The rows are linked by id: a chapter lists its games, and each game names its level. A new
  // game needs its id in the chapter's list and in the loop below.
  static void RegisterTables() {
    DataModuleManger& registry = DataModuleManger::getInstance();
    registry.ClearAll();
    registry.Register(std::make_shared<ChaptersDataModule>(
        ChaptersDataModule::Rows{Make<Chapters_Item>([](Chapters_Item& r) {
                                   r.ID = 1;
                                   r.ChapterName = "夜光玉蝉";
                                   r.ChapterDES = "港城博物馆的镇馆之宝一夜之间变成了赝品。";
                                   r.ChapterContent = "101,102,103,104,105";
                                   r.ChapterIcon = "Chapter_1";
                                   r.ChapterUnlock = 2;
                                   // Reward ids and amounts pair up by position: item 1 with 500,
                                   // item 3 with 2.
                                   r.ChapterRewardID = "1,3";
                                   r.ChapterReward = "500,2";
                                   r.StoryEndBg = "Chapter_1";
                                 }),
                                 Make<Chapters_Item>([](Chapters_Item& r) {
                                   r.ID = 2;
                                   r.ChapterName = "半盏残茶";
                                   r.ChapterDES = "品茶会上，一块百年茶砖不翼而飞。";
                                   r.ChapterContent = "201,202";
                                   r.ChapterIcon = "Chapter_2";
                                   r.ChapterUnlock = 0;
                                   r.ChapterRewardID = "1";
                                   r.ChapterReward = "600";
                                   r.StoryEndBg = "Chapter_2";
                                 })}));
    ChapterGameDataModule::Rows games;
    LevelDataModule::Rows levels;
    // Level ids are the game id plus 1000, so game 101 plays level 1101. Both rows are made in one
    // pass to keep the link intact.
    for (int id : {101, 102, 103, 104, 105, 201, 202}) {
      games.push_back(Make<ChapterGame_Item>([id](ChapterGame_Item& r) {
        r.ID = id;
        r.ChapteLevelID = 1000 + id;
        r.EnergyUse = 1;
      }));
      levels.push_back(Make<Level_Item>([id](Level_Item& r) {
        r.ID = 1000 + id;
        // Only these two levels carry a clue picture, clue_103 and clue_105; the others leave the
        // field at its default.
        if (id == 103 || id == 105) r.SpecialIcon = RowText("clue_" + std::to_string(id));
      }));
    }
    registry.Register(std::make_shared<ChapterGameDataModule>(games));
    registry.Register(std::make_shared<LevelDataModule>(levels));
    SearchLevelDataModule::Rows search;
    for (auto [level, up] : std::vector<std::pair<int, int>>{{1, 60}, {2, 100}})
      search.push_back(Make<SearchLevel_Item>([level, up](SearchLevel_Item& r) {
        r.ChapterID = 1;
        r.Difficult = level;
        r.LevelUpExp = up;
      }));
    registry.Register(std::make_shared<SearchLevelDataModule>(search));
    ItemDataModule::Rows items;
    for (auto [id, name, icon] : std::vector<std::tuple<int, const char*, const char*>>{
             {0, "体力", "icon_power"}, {1, "金币", "icon_gold"}, {3, "提示", "icon_tip"}})
      items.push_back(Make<Item_Item>([&](Item_Item& r) {
        r.ID = id;
        r.ItemName = name;
        r.ItemIcon = icon;
      }));
    registry.Register(std::make_shared<ItemDataModule>(items));
    HeadDataModule::Rows heads;
    for (int id = 1; id <= 8; ++id)
      heads.push_back(Make<Head_Item>([id](Head_Item& r) {
        r.ID = id;
        r.HeadImage = RowText("head_" + std::to_string(id));
        // Heads 1 to 4 are unlocked from the start and 5 to 8 are not, so both states can be
        // tested.
        r.IsUnlockDefault = id <= 4 ? 1 : 0;
      }));
    registry.Register(std::make_shared<HeadDataModule>(heads));
  }

  // A headless game with the templates; real text for screenshots.
  void Boot(bool fakeText = true) {
    platform::HarnessOptions options;
    options.assetRoot = *assetRoot;
    options.fakeText = fakeText;
    // These two children of the scene are looked up again below as UIRoot/Views and
    // UIRoot/PopupRoot, so the names have to agree.
    options.firstScene = UiRootScene({"Views", "PopupRoot"});
    game = std::make_unique<platform::GameHarness>(options);
    platform::Engine& engine = game->GetEngine();
    // Component types have to be known before a template that names them is opened, so all
    // registration happens inside Boot.
    RegisterUIComponents(engine);
    // The foundation's behaviours the templates name (ButtonPress, AutoToggleObj ...).
    GameScenes::RegisterComponents(engine.Components(), &engine.Ui());
    StoryInstall::RegisterTypes(engine);
    RegisterSlicedSprites(engine);
    UIManager::getInstance().SetUIRoot(game->Find("UIRoot/Views"));
    UIManager::getInstance().SetPopupRoot(game->Find("UIRoot/PopupRoot"));
  }

  // Without the generated list the stream fails to open and no sliced sprites are registered. The
  // stream iterators read the file whole, white space included.
  static void RegisterSlicedSprites(platform::Engine& engine) {
    std::ifstream list(BinaryDir() / "assets/meta/UI/sprites.json");
    if (list) SlicedSprites::RegisterList(engine, std::string(std::istreambuf_iterator<char>(list), {}));
  }

  // Opens a view and lets half a second of game time pass. The result is null if the view has not
  // finished opening by then.
  template <typename T>
  T* OpenNow(UIValues values = {}) {
    T* opened = nullptr;
    // The lambda captures nothing and takes all it needs as parameters. Those live in the
    // coroutine's frame, while captures would die with the temporary lambda at the end of this
    // statement.
    game->GetEngine().Routines().Start([](T*& out, UIValues values) -> platform::Task<void> {
      UIValues args = std::move(values);
      out = co_await UIManager::getInstance().Open<T>(args);
    }(opened, std::move(values)));
    game->AdvanceSeconds(0.5);
    return opened;
  }
  // A task that needs more than half a second of game time is still unfinished when this returns.
  void Run(platform::Task<void> task) {
    game->GetEngine().Routines().Start(std::move(task));
    game->AdvanceSeconds(0.5);
  }
  // Completes every game of the chapter through the opera flow's call.
  void CompleteChapter(int chapterId) {
    // Each game gets its own Run, so the five of chapter 1 take 2.5 seconds of game time. The
    // chapter id has to be a registered one.
    for (int id : DataModuleManger::getInstance()
                      .GetDataModule<ChaptersDataModule>()
                      ->GetData(chapterId)
                      ->ListChapterContent)
      Run(story->ComplateChapterGame(chapterId, id));
  }
  // An object that doesn't exist counts as not visible.
  bool Visible(std::string_view path) { return game->IsVisible(path).value_or(false); }
  // The marker tells a missing text apart from one that is there but empty.
  std::string Text(std::string_view path) { return game->ReadText(path).value_or("<none>"); }
  int Gold() const { return player->GetResNum(1); }
  // Writes the screen to build/screenshots/<name>.png (kept for the docs).
  void Shot(const std::string& name) {
    fs::path dir = BinaryDir() / "screenshots";
    fs::create_directories(dir);
    // A failed screenshot marks the test as failed but lets it go on.
    EXPECT_TRUE(game->Screenshot(dir / (name + ".png")));
  }

  static inline fs::path* assetRoot = nullptr;
  std::unique_ptr<platform::GameHarness> game;
  std::unique_ptr<PlayerInfo> player;
  std::unique_ptr<StoryController> story;
  std::vector<int> started;
  int mainViewOpened = 0;
};

}  // namespace story_test

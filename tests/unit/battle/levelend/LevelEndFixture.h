// LevelEndFixture: a headless game (GameManager booted through the game's own
// scenes, virtual clock, in-memory store, silent audio) with the level end
// wired in, over a scratch asset tree: chapter 1 holds the chapter games 101
// (picture 9001, six differences, reward 200 gold and one add-time item), 102
// and 103 (two differences each, both with a special clue). Rounds are played
// by scoring the player's finds on the room's card; time-up comes from the
// real countdown.
#pragma once

#include "battle/room/ActorBattleData.h"
#include "RoundController.h"
#include "battle/view/BattleController.h"
#include "battle/level/BattleManager.h"
#include "battle/BattleInstall.h"
#include "player/PlayerStages.h"
#include "battle/levelend/LevelEndTools.h"
#include "battle/level/LevelManager.h"
#include "battle/room/RoomManager.h"
#include "battle/view/UIBattleView.h"
#include "battle/levelend/UIResurrectionView.h"
#include "../level/BattleTestState.h"
#include "foundation/ControllerCatalog.h"
#include "foundation/GameManager.h"
#include "foundation/GameScenes.h"
#include "foundation/PoolManager.h"
#include "foundation/ResourcesManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/harness/GameHarness.h"
#include "platform/render/ImageFile.h"
#include "player/PlayerInfo.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/ChapterGameDataModule.h"
#include "tables/modules/ChaptersDataModule.h"
#include "tables/modules/ItemDataModule.h"
#include "tables/modules/LevelDataModule.h"
#include "ui/PopupBoxManager.h"
#include "ui/UIManager.h"
#include "ServicesStandIn.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Puts a test in front of a running game whose levels can be won or run out of time in a few
// calls. SetUp writes the scratch tree, registers tables and boot hooks, and only then creates the
// harness, whose boot depends on them. StartGame opens a room, Find scores through the room's data
// and RunOutOfTime moves the virtual clock; the remaining helpers read the screen, the profile and
// the recorded events. Process-wide state is cleared before and after each test. Room() and
// Battle() look up the current objects on each call, so no reference is kept across a release.
class LevelEndFixture : public ::testing::Test {
 protected:
  // These are ids of the item rows in RegisterTables and have to change together with them.
  static constexpr int kGold = 1;
  static constexpr int kAddTime = 2;
  static constexpr int kPower = 0;

  void SetUp() override {
    Reset();
    // The process id and the test's name keep test processes that run side by side out of each
    // other's files. The folder is removed first in case an earlier run left one of the same name.
    root = std::filesystem::temp_directory_path() /
           ("level_end_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    WritePicture(9001, 6);
    WritePicture(9002, 2);
    WritePicture(9003, 2);
    for (const char* sound : {"FindItem", "FindError", "Tiktok", "BGM", "Button", "Success", "Failed",
                              "NumberRoll", "GetItem", "UseItem", "ShowBox"})
      WriteAsset(std::string("Assets/ResourcesTemp/Sound/") + sound + ".mp3", "not a real mp3");
    CopyTemplates();
    CopyBuiltArt();
    WriteStandInAtlases();
    RegisterTables();
    InstallBoot();
    platform::HarnessOptions options;
    options.assetRoot = root;
    // Real text is drawn only when screenshots are wanted.
    options.fakeText = ShotsDir().empty();
    options.firstScene = [](platform::Engine& engine) { BootBattle(engine); };
    game = std::make_unique<platform::GameHarness>(options);
    game->AdvanceFrames(3);
  }

  void TearDown() override {
    // The room is released while the engine still exists. The game goes next, and the player after
    // it, because PlayerStages holds a bare pointer to the player that the game may use until its
    // end; Reset then clears that pointer.
    if (RoomManager* room = RoomManager::Current()) room->BattleRelease(false, false);
    game.reset();
    player.reset();
    Reset();
    std::filesystem::remove_all(root);
  }

  // It runs at both ends of a test, so a test also starts fresh after one of another fixture in
  // the same process. Any new static state that the level end keeps has to be cleared here too.
  static void Reset() {
    GameManager::ClearStages();
    ControllerCatalog::Game().Clear();
    ResourcesManager::Clear();
    PoolManager::listPool.clear();
    PoolManager::listQueue.clear();
    DataModuleManger::getInstance().ClearAll();
    // The UI manager was given root nodes that belong to one engine. Releasing it keeps the next
    // test from reaching nodes of an engine that is gone.
    UIManager::Release();
    PopupBoxManager::Release();
    RoomManager::Hooks = {};
    LevelEndTools::Hooks = {};
    PlayerStages::Hooks = {};
    PlayerStages::UsePlayerInfo(nullptr);
    UIResurrectionView::LoseShowActorNum.clear();
  }

  // What the boot of the game wires for a story find level.
  void InstallBoot() {
    // RegisterTables has already filled the registry, so the stage that would register the tables
    // finishes at once.
    GameManager::InstallStage(GameStage::RegisterDataModule,
                              [](GameManager&) -> platform::Task<void> { co_return; });
    GameManager::InstallHook(GameStage::UIManagerSetRoot, [](GameManager& manager) {
      UIManager::getInstance().SetUIRoot(manager.UIRoot.Get());
      UIManager::getInstance().SetPopupRoot(manager.PopupRoot.Get());
    });
    // The profile is built over the engine's preferences, so it can be made only during the boot,
    // not in SetUp. The fixture owns it and PlayerStages gets a bare pointer; until this hook has
    // run, player is null and Count() must not be called.
    GameManager::InstallHook(GameStage::PlayerInfoInit, [this](GameManager&) {
      player = PlayerInfo::Init(&platform::Engine::Get()->Prefs());
      PlayerStages::UsePlayerInfo(player.get());
    });
    services = &ServicesStandIn::Use();
    // Events are stored as one string, name and value joined by a colon, and Logged() needs
    // exactly that form: name "a" with value "b" is found as "a:b".
    services->OnLogEvent([this](const std::string& name, const std::string& value) {
      events.push_back(name + ":" + value);
    });
    BattleInstall::Wire();
  }

  // --- content ---

  static void RegisterTables() {
    auto& registry = DataModuleManger::getInstance();
    ItemDataModule::Rows items;
    for (auto [id, name, icon] :
         std::vector<std::tuple<int, const char*, const char*>>{{0, "体力", "icon_power"},
                                                                {1, "金币", "icon_gold"},
                                                                {2, "加时钟", "icon_addtime"},
                                                                {3, "放大镜", "icon_tip"}}) {
      auto row = std::make_shared<Item_Item>();
      row->ID = id;
      row->ItemName = name;
      row->ItemIcon = icon;
      // Only the add-time item, id 2, carries a value here, 30; the others have 0.
      row->ItemSP = id == 2 ? 30 : 0;
      items.push_back(row);
    }
    registry.Register(std::make_shared<ItemDataModule>(items));

    auto chapter = std::make_shared<Chapters_Item>();
    chapter->ID = 1;
    chapter->ChapterName = "博物馆的金蝉";
    // The list holds ids of the chapter game rows below, so a game added there belongs to the
    // chapter only when it is named here too.
    chapter->ChapterContent = "101,102,103";
    registry.Register(std::make_shared<ChaptersDataModule>(ChaptersDataModule::Rows{chapter}));

    ChapterGameDataModule::Rows games;
    // Reward ids and amounts are parallel comma lists, matched by position: "1,2" with "200,1" is
    // 200 of item 1 and 1 of item 2. Both lists need the same length.
    for (auto [id, level, rewardId, rewardNum] : std::vector<std::tuple<int, int, const char*, const char*>>{
             {101, 9001, "1,2", "200,1"}, {102, 9002, "1", "100"}, {103, 9003, "3", "1"}}) {
      auto row = std::make_shared<ChapterGame_Item>();
      row->ID = id;
      row->ChapteLevelID = level;
      row->EnergyUse = 1;
      row->LvlRewardID = rewardId;
      row->LvlRewardNum = rewardNum;
      games.push_back(row);
    }
    registry.Register(std::make_shared<ChapterGameDataModule>(games));

    LevelDataModule::Rows levels;
    // The icon names have to match sprites of AtlasPublic in WriteStandInAtlases, which stands in
    // when the built atlas is absent.
    for (auto [id, icon] :
         std::vector<std::pair<int, const char*>>{{9001, ""}, {9002, "clue_ticket"}, {9003, "clue_glass"}}) {
      auto row = std::make_shared<Level_Item>();
      row->ID = id;
      row->PrefabItemId = id;
      row->Time = 60;
      row->Difficulty = 10;
      row->SpecialIcon = icon;
      levels.push_back(row);
    }
    registry.Register(std::make_shared<LevelDataModule>(levels));
  }

  // Missing folders are created, and a file already at the address is overwritten.
  void WriteAsset(const std::string& address, const std::string& bytes) {
    std::filesystem::path file = root / address;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

  // A small picture pair and its metadata: `count` differences in a row.
  void WritePicture(int id, int count) {
    const std::string name = "find_" + std::to_string(id);
    nlohmann::json meta = {{"id", id},
                           {"width", 1080},
                           {"height", 780},
                           {"top", "Textures/FindLevel/" + name + "_a.png"},
                           {"bottom", "Textures/FindLevel/" + name + "_b.png"},
                           {"differences", nlohmann::json::array()}};
    // Centres lie 130 apart and marks are 90 wide, so neighbours never overlap. Group 1 is at -270
    // and group 6 at 380, whose right edge of 425 is inside the half's 540. A seventh, at 510,
    // would reach 555 and stick out.
    for (int group = 1; group <= count; ++group)
      meta["differences"].push_back({{"groupIndex", group},
                                     {"kind", "added"},
                                     {"rect", {{"x", 0}, {"y", 0}, {"width", 90}, {"height", 80}}},
                                     {"anchored", {{"x", -400 + 130 * group}, {"y", 200}}}});
    WriteAsset("meta/FindLevel/" + name + ".json", meta.dump());
    for (const char* half : {"_a", "_b"}) {
      // 54 x 39 is the 1080 x 780 of the metadata divided by 20, so the shape is kept while the
      // file stays small. Both halves get the same plain colour, since the differences come from
      // the metadata and not from the pixels.
      platform::PixelImage image{54, 39, std::vector<uint8_t>(54 * 39 * 4, 0)};
      for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 150;
        image.rgba[i + 1] = 130;
        image.rgba[i + 2] = 100;
        image.rgba[i + 3] = 255;
      }
      // The metadata names its pictures from "Textures/" on, while the files themselves lie under
      // "Assets/ResourcesTemp/".
      const auto file = root / ("Assets/ResourcesTemp/Textures/FindLevel/" + name + half + ".png");
      std::filesystem::create_directories(file.parent_path());
      platform::ImageFile::SavePng(image, file);
    }
  }

  // Views of the battle and the end, the clue item, the interface boxes.
  void CopyTemplates() {
    const std::filesystem::path views = std::filesystem::path(LEVEL_END_SOURCE_DIR) / "content/views";
    for (const char* folder : {"battle", "battle/items", "ui"}) {
      // The folder decides the address: battle/items goes to Item/, while battle and ui both go to
      // View/. A template name used in both of those would be overwritten by the one from ui,
      // which is copied last.
      const bool items = std::string(folder).ends_with("items");
      for (const auto& entry : std::filesystem::directory_iterator(views / folder)) {
        // The iterator does not descend, so the items folder inside battle shows up here as an
        // entry and is skipped; it has its own turn in the list.
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        WriteAsset("Assets/ResourcesTemp/Prefab/UI/" + std::string(items ? "Item/" : "View/") +
                       entry.path().stem().string() + ".prefab",
                   std::string(std::istreambuf_iterator<char>(in), {}));
      }
    }
  }

  // Without the packed art, one plain square under every sprite name the views ask for.
  void WriteStandInAtlases() {
    const std::vector<std::pair<std::string, std::vector<std::string>>> atlases = {
        {"AtlasEndView",
         {"UI_TC_tanchuang_04", "UI_TC_tanchuang_04_02", "UI_ZJM_hengfu_01_01", "UI_YXJS_hengfu_01"}},
        {"AtlasGameItem", {"icon_power", "icon_gold", "icon_addtime", "icon_tip"}},
        {"AtlasPublic", {"clue_ticket", "clue_glass"}}};
    for (const auto& [atlas, sprites] : atlases) {
      const std::string base = "Assets/ResourcesTemp/Atlas/" + atlas;
      // A built atlas copied earlier wins over the plain one.
      if (std::filesystem::exists(root / (base + ".spriteatlas"))) continue;
      nlohmann::json description = {{"image", atlas + ".png"}, {"sprites", nlohmann::json::array()}};
      // Every name points at the same 16 x 16 square, so a new sprite needs only its name in the
      // list above.
      for (const std::string& sprite : sprites)
        description["sprites"].push_back({{"name", sprite}, {"x", 0}, {"y", 0}, {"w", 16}, {"h", 16}});
      WriteAsset(base + ".spriteatlas", description.dump());
      platform::ImageFile::SavePng(platform::PixelImage{16, 16, std::vector<uint8_t>(16 * 16 * 4, 200)},
                                   root / (base + ".png"));
    }
  }

  // The packed atlases and interface pictures, when this build has made them.
  void CopyBuiltArt() {
    const char* binary = std::getenv("GAME_BINARY_DIR");
    if (binary == nullptr) return;
    const std::filesystem::path built = std::filesystem::path(binary) / "assets/Assets/ResourcesTemp";
    for (const char* folder : {"Atlas", "Textures/UI"}) {
      if (!std::filesystem::exists(built / folder)) continue;
      // The copy creates only the last folder of the target, so Assets/ResourcesTemp/Textures must
      // already exist; WritePicture has made it by the time SetUp gets here.
      std::filesystem::copy(
          built / folder, root / "Assets/ResourcesTemp" / folder,
          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
  }

  static std::string ShotsDir() {
    // An unset variable gives an empty path, which turns off both the screenshots and the real
    // text they need.
    const char* dir = std::getenv("LEVEL_END_SHOTS");
    return dir ? dir : "";
  }
  void Shot(const std::string& name) {
    if (ShotsDir().empty()) return;
    std::filesystem::create_directories(ShotsDir());
    EXPECT_TRUE(game->Screenshot(std::filesystem::path(ShotsDir()) / (name + ".png")));
  }

  // --- play ---

  void StartGame(int chapterGameId, int levelId) {
    // The caller keeps the two ids in step with RegisterTables: 101 goes with 9001, 102 with 9002
    // and 103 with 9003.
    RoomManager::CreateRoom(1, 1, chapterGameId, GameType::FindLevel, BattleType::PVE, {}, {levelId});
    GameManager::Instance()->StartGame();
    game->AdvanceFrames(10);
    ASSERT_NE(Battle(), nullptr);
  }
  // The player finds the first `count` groups of the current picture.
  void Find(int count) {
    // Only the round's first level is scored, which is enough because StartGame opens rooms with a
    // single level.
    const int levelId = Room().LevelIdArray.front();
    // Each call counts from group 1 again, so Find(3) after Find(2) reports groups 1 and 2 a
    // second time before it reaches 3.
    for (int group = 1; group <= count; ++group) Room().GetSelfActorData()->AddFindCount(1, levelId, group);
  }
  // Every item found: the round ends a second later and the end view opens.
  void Win(int chapterGameId, int levelId, int items) {
    // For the round to end, items must be the picture's full number of differences: 6 for 9001, 2
    // for 9002 and 9003.
    StartGame(chapterGameId, levelId);
    game->AdvanceSeconds(0.5);
    // A picture with special items opens the chapter's clues first.
    if (game->IsVisible("**/UISpecialCluesPromptView").value_or(false))
      Tap("**/UISpecialCluesPromptView/**/btnClose");
    Find(items);
    // Two seconds cover the one-second wait after the last find and leave another for the end view
    // to open.
    game->AdvanceSeconds(2);
  }
  // The extra 1.5 seconds carry the clock past zero and give the handling of time-up a moment to
  // show.
  void RunOutOfTime() { game->AdvanceSeconds(Battle()->GameTime + 1.5); }
  void Tap(const std::string& path) {
    ASSERT_TRUE(game->Tap(path)) << path;
    // The pause lets whatever the tap opened or closed settle before the next check.
    game->AdvanceSeconds(0.5);
  }

  // It dereferences the current room, so it may be called only between StartGame and the room's
  // release.
  RoomManager& Room() { return *RoomManager::Current(); }
  // It returns null when there is no round screen, which is why StartGame checks it before a test
  // goes on.
  BattleManager* Battle() {
    BattleController* screen = RoundController();
    return screen ? screen->Battle() : nullptr;
  }
  // A node that does not exist counts as not visible, so a false result does not tell hidden from
  // absent.
  bool Visible(const std::string& path) { return game->IsVisible(path).value_or(false); }
  std::string Text(const std::string& path) { return game->ReadText(path).value_or("<none>"); }
  int Count(int itemId) { return player->GetResNum(itemId); }
  int SoundsPlayed(const std::string& name) {
    // The list is not cleared between steps, so a test that wants the sounds of one step compares
    // the counts before and after it.
    const auto& played = game->GetEngine().Audio().OneShotsPlayed();
    return static_cast<int>(std::count(played.begin(), played.end(), name));
  }
  bool Logged(const std::string& event) {
    return std::find(events.begin(), events.end(), event) != events.end();
  }

  std::filesystem::path root;
  std::unique_ptr<platform::GameHarness> game;
  std::unique_ptr<PlayerInfo> player;
  std::vector<std::string> events;
  // The fixture only borrows this pointer from ServicesStandIn::Use(); it is set in InstallBoot
  // and never deleted here.
  ServicesStandIn* services = nullptr;  // the analytics and videos of the test
};

// LevelFixture: a headless game (GameManager booted through the game's own
// scenes, virtual clock, in-memory store, silent audio) over a scratch asset
// tree with two find-level pictures: 9001 with 3 differences and 9002 with 4,
// their metadata, the battle's templates with every picture they name (the
// build's own art when it has made it, else plain stand-ins) and the round's
// sounds. A round is started as the retry from an end view starts one.
#pragma once

#include "RowText.h"
#include "BattleTestState.h"
#include "RoundController.h"
#include "battle/view/BattleController.h"
#include "battle/level/BattleManager.h"
#include "battle/level/LevelItem.h"
#include "battle/level/LevelManager.h"
#include "battle/room/RoomManager.h"
#include "battle/level/UIFindMarkItem.h"
#include "foundation/ControllerCatalog.h"
#include "foundation/GameManager.h"
#include "foundation/GameScenes.h"
#include "foundation/PoolManager.h"
#include "foundation/ResourcesManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/harness/GameHarness.h"
#include "platform/render/ImageFile.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/LevelDataModule.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// The battle's own play, but a level's end opens no view: these tests look at
// the battle screen.
struct NoEndViewPlay final : IRoomPlay {
  platform::Task<std::unique_ptr<IScoreRound>> MakeRound(RoomManager& room) override {
    return BattleInstall::Play().MakeRound(room);
  }
  void RoundNotPrepared() override { BattleInstall::Play().RoundNotPrepared(); }
  void SetLevelEndComplete(RoomManager& room, bool isComplete) override {
    BattleInstall::Play().SetLevelEndComplete(room, isComplete);
  }
  platform::Task<void> OpenLevelEndView() override { co_return; }
  void SetSearchLevelEnd(const SearchLevelEndData& end) override { BattleInstall::Play().SetSearchLevelEnd(end); }
  platform::Task<void> OpenSearchLevelEndView() override { return BattleInstall::Play().OpenSearchLevelEndView(); }
};

class LevelFixture : public ::testing::Test {
 protected:
  struct Difference {
    int group;
    float x, y;  // anchored centre in the half
  };

  void SetUp() override {
    Reset();
    root = std::filesystem::temp_directory_path() /
           ("level_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    // Marks stay clear of the halves' centres, where the wrong taps go.
    WritePicture(9001, {{1, -300, 200}, {2, 250, -150}, {3, -350, -250}});
    WritePicture(9002, {{1, 300, 250}, {2, -250, 150}, {3, 350, -250}, {4, -400, -200}});
    for (const char* sound : {"FindItem", "FindError", "Tiktok", "BGM"})
      WriteAsset(std::string("Assets/ResourcesTemp/Sound/") + sound + ".mp3", "not a real mp3");
    CopyView("UIClickErrorItem", "Item");
    CopyView("UIPenaltyItem", "Item");
    CopyView("UIBottomMarkItem", "Item");
    CopyView("UIBattleView", "View");
    // The tables come from the fixture, not from table files.
    WireBattleBoot();
    RegisterLevels({{9001, 60, 10}, {9002, 60, 10}});
    RoomManager::UsePlay(&noEndView);
    BeforeBoot();
    platform::HarnessOptions options;
    options.assetRoot = root;
    options.fakeText = std::getenv("BATTLE_VIEW_SHOTS") == nullptr;  // real text for screenshots
    options.firstScene = [](platform::Engine& engine) { BootBattle(engine); };
    game = std::make_unique<platform::GameHarness>(options);
    RegisterSlicedSprites();
    game->AdvanceFrames(3);
  }

  void TearDown() override {
    // The controller outlives the test body: none of its hooks may point into it.
    if (BattleController* controller = RoundController()) {
      controller->ShowResurrectionView = nullptr;
      controller->ShowSpecialCluesPrompt = nullptr;
    }
    if (RoomManager* room = RoomManager::Current()) room->BattleRelease(false, false);
    game.reset();
    Reset();
    std::filesystem::remove_all(root);
  }

  static void Reset() { ResetBattleTestState(); }
  // What a test of a later folder adds to the game before it boots (its controllers, templates).
  virtual void BeforeBoot() {}

  struct LevelRow {
    int id, time, difficulty;
    std::string specialIcon = "";
  };
  static void RegisterLevels(const std::vector<LevelRow>& rows) {
    LevelDataModule::Rows list;
    for (const LevelRow& row : rows) {
      auto item = std::make_shared<Level_Item>();
      item->ID = row.id;
      item->PrefabItemId = row.id;
      item->Time = row.time;
      item->Difficulty = row.difficulty;
      item->SpecialIcon = RowText(row.specialIcon);
      list.push_back(item);
    }
    auto& registry = DataModuleManger::getInstance();
    if (auto old = registry.GetDataModule<LevelDataModule>()) registry.Unregister(*old);
    registry.Register(std::make_shared<LevelDataModule>(list));
  }

  void WriteAsset(const std::string& address, const std::string& bytes) {
    std::filesystem::path file = root / address;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

  // A small picture pair (stretched over the 1080 x 780 halves) and its metadata.
  void WritePicture(int id, const std::vector<Difference>& differences) {
    const std::string name = "find_" + std::to_string(id);
    nlohmann::json meta = {{"id", id},
                           {"width", 1080},
                           {"height", 780},
                           {"top", "Textures/FindLevel/" + name + "_a.png"},
                           {"bottom", "Textures/FindLevel/" + name + "_b.png"},
                           {"differences", nlohmann::json::array()}};
    for (const Difference& d : differences)
      meta["differences"].push_back({{"groupIndex", d.group},
                                     {"kind", "added"},
                                     {"rect", {{"x", 0}, {"y", 0}, {"width", 90}, {"height", 80}}},
                                     {"anchored", {{"x", d.x}, {"y", d.y}}}});
    WriteAsset("meta/FindLevel/" + name + ".json", meta.dump());
    for (const char* half : {"_a", "_b"}) {
      platform::PixelImage image{54, 39, std::vector<uint8_t>(54 * 39 * 4, 0)};
      for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = half[1] == 'a' ? 90 : 70;
        image.rgba[i + 1] = 120;
        image.rgba[i + 2] = 160;
        image.rgba[i + 3] = 255;
      }
      const std::filesystem::path file =
          root / ("Assets/ResourcesTemp/Textures/FindLevel/" + name + half + ".png");
      std::filesystem::create_directories(file.parent_path());
      platform::ImageFile::SavePng(image, file);
    }
  }

  void CopyView(const std::string& name, const std::string& folder) {
    std::ifstream in(std::string(LEVEL_TEST_SOURCE_DIR) + "/content/views/battle/" +
                     (folder == "Item" ? "items/" : "") + name + ".json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty()) << name;
    WriteAsset("Assets/ResourcesTemp/Prefab/UI/" + folder + "/" + name + ".prefab", text);
    CopySprites(nlohmann::json::parse(text, nullptr, false));
  }

  // The asset tree this build has generated, if any.
  static std::filesystem::path BuiltAssets() {
    const char* binary = std::getenv("GAME_BINARY_DIR");
    return std::filesystem::path(binary ? binary : LEVEL_TEST_BINARY_DIR) / "assets";
  }

  // Every picture the template names, from the built tree when it has it:
  // a missing one would be loaded, and fail, whenever the template is made.
  void CopySprites(const nlohmann::json& node) {
    if (node.is_object()) {
      if (auto sprite = node.find("sprite"); sprite != node.end() && sprite->is_string())
        CopySprite(sprite->get<std::string>());
      for (const auto& [key, value] : node.items()) CopySprites(value);
    } else if (node.is_array()) {
      for (const auto& value : node) CopySprites(value);
    }
  }
  void CopySprite(const std::string& address) {
    if (!address.starts_with("Assets/")) return;  // an atlas sprite: the tests write their atlases
    const std::filesystem::path file = root / address;
    if (std::filesystem::exists(file)) return;
    std::filesystem::create_directories(file.parent_path());
    const std::filesystem::path built = BuiltAssets() / address;
    if (std::filesystem::exists(built))
      std::filesystem::copy_file(built, file);
    else
      platform::ImageFile::SavePng(platform::PixelImage{8, 8, std::vector<uint8_t>(8 * 8 * 4, 200)}, file);
  }

  // As the game does at start: the sliced frames of the built sprite list
  // that the scratch tree has, with their borders.
  void RegisterSlicedSprites() {
    std::ifstream in(BuiltAssets() / "meta/UI/sprites.json");
    if (!in) return;
    const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    if (!list.is_object() || !list.contains("sprites")) return;
    for (const nlohmann::json& sprite : list["sprites"]) {
      const float border = sprite.value("border", 0.0f);
      const std::string address = "Assets/ResourcesTemp/" + sprite.value("address", std::string());
      if (border <= 0 || !std::filesystem::exists(root / address)) continue;
      game->GetEngine().Ui().CreateSprite(address, platform::ImageFile::Load(root / address),
                                          {border, border, border, border});
    }
  }

  // An alone round of these pictures, started once they are loaded.
  void StartRound(const std::vector<int>& levels, int frames = 10) {
    MakeRoom(levels);
    GameManager::Instance()->StartGame();
    game->AdvanceFrames(frames);
    ASSERT_NE(Battle(), nullptr);
    ASSERT_NE(Battle()->LevelManager, nullptr);
    ASSERT_NE(Level().CurLevelItem.Get(), nullptr);
  }

  void MakeRoom(const std::vector<int>& levels) {
    auto room = RoomManager::CreateRoom(1, 1, 101, GameType::FindLevel, BattleType::PVE, {}, levels);
    ASSERT_NE(room, nullptr) << "a room is still in play: release it before the next one";
    for (int frame = 0; frame < 30 && room->IsInitBattleRunning(); ++frame) game->AdvanceFrames(1);
    ASSERT_FALSE(room->IsInitBattleRunning());
  }

  RoomManager& Room() { return *RoomManager::Current(); }
  BattleManager* Battle() {
    BattleController* screen = RoundController();
    return screen ? screen->Battle() : nullptr;
  }
  LevelManager& Level() { return *Battle()->LevelManager; }
  LevelItem& Picture(int index) { return *Level().ListLevelItem.at(index).Get(); }
  ActorBattleData& Self() { return *Room().GetSelfActorData(); }
  BattleController& Controller() { return *RoundController(); }

  static std::string MarkPath(int levelId, bool top, int group) {
    return "**/LevelItem_" + std::to_string(levelId) + (top ? "/TopMask/Top" : "/BottomMask/Bottom") +
           "/UIFindMarkItem" + std::to_string(group) + "/btnClick";
  }
  static std::string HalfPath(int levelId, bool top) {
    return "**/LevelItem_" + std::to_string(levelId) + (top ? "/TopMask/Top" : "/BottomMask/Bottom");
  }

  // Counts the resurrection offers made from now on.
  void CountOffers() {
    offers = 0;
    Controller().ShowResurrectionView = [this] { ++offers; };
  }

  int SoundsPlayed(const std::string& name) {
    const auto& played = game->GetEngine().Audio().OneShotsPlayed();
    return static_cast<int>(std::count(played.begin(), played.end(), name));
  }

  NoEndViewPlay noEndView;
  std::filesystem::path root;
  std::unique_ptr<platform::GameHarness> game;
  int offers = 0;
};

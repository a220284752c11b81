// The game program end to end: a fresh boot, its save at quit, the program's
// own options and the scripts it refuses.
#include "GameProgramTest.h"

#include <sqlite3.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace e2e {
namespace {

// The boot's log lines, in the order they must come. Each stage the game
// fills must not be reported as an empty one.
const std::vector<std::string> kBootStages = {
    "SDKManager.Init",
    "SoundManager.Init",
    "DataModuleManger.RegisterDataModule",
    "ControllerManager",
    "UIManager.SetRoot",
    "PlayerInfo.Init",
    "RankingManager.Deserialize",
    "PreLoadViews",
    "UIManager.Open<UIMainView>",
    "OperaController.Subscribe",
    "RankDataModule.InitRankData",
    "PlayerInfo.RefreshRank",
    "CheckRankReward",
    "CheckOffLine",
    "UILoadingView.Close",
};
// Every name here but the last is also in kBootStages, so the ordered search proves those lines
// were logged, and this list adds only that none carries the " (empty stage)" mark.
// Purchaser.InitializePurchasing is checked for that mark alone, with no place in the order.
const std::vector<std::string> kFilledStages = {
    "DataModuleManger.RegisterDataModule", "UIManager.SetRoot",          "PlayerInfo.Init",
    "RankingManager.Deserialize",          "UIManager.Open<UIMainView>", "OperaController.Subscribe",
    "RankDataModule.InitRankData",         "PlayerInfo.RefreshRank",     "UILoadingView.Close",
    "Purchaser.InitializePurchasing",
};

TEST_F(GameProgramTest, AFreshBootRunsEveryStageInOrderFromTheLoadingViewToTheMainView) {
  ProgramRun run = Game("--script " + Script("boot"));
  ASSERT_EQ(run.status, 0) << run.log;

  size_t at = 0;
  for (const std::string& stage : kBootStages) {
    // The search resumes at the previous hit, so a stage logged only earlier than its predecessor
    // is not found. If PlayerInfo.Init came only before UIManager.SetRoot, the search starting at
    // SetRoot would miss it.
    size_t found = run.log.find(": " + stage, at);
    ASSERT_NE(found, std::string::npos) << stage << " missing or out of order in\n" << run.log;
    at = found;
  }
  // Here `at` still points at UILoadingView.Close, so the done line must follow the last stage.
  EXPECT_NE(run.log.find("GameManager boot: done", at), std::string::npos) << run.log;
  for (const std::string& stage : kFilledStages)
    EXPECT_EQ(run.log.find(stage + " (empty stage)"), std::string::npos) << stage << " is not wired";
  EXPECT_EQ(run.log.find(" error "), std::string::npos) << "a clean boot logs no error:\n" << run.log;

  // Up from the first frames of "Main", gone once the main view is open.
  EXPECT_EQ(run.Reading("visible", "Canvas/UIRoot/UILoadingView"), "true") << run.out;
  // Reading returns the first match only, which is the "true" printed while loading. The later
  // reading of the same path has to be searched for in the raw output.
  EXPECT_NE(run.out.find("visible Canvas/UIRoot/UILoadingView = false"), std::string::npos) << run.out;
  EXPECT_EQ(run.Reading("visible", "Canvas/UIRoot/UIMainView"), "true");
  EXPECT_EQ(run.Reading("visible", "**/UIMainView/**/UIMainStoryView"), "true");
  // The new player's purse and power, through the top bar.
  EXPECT_EQ(run.Reading("text", "**/UIMainView/**/lblGold"), "1000");
  EXPECT_EQ(run.Reading("text", "**/UIMainView/**/lblPower"), "5");
  // A path that matches no node prints <missing> rather than false, so a mistyped path cannot pass
  // for a hidden view.
  EXPECT_EQ(run.Reading("visible", "**/NoSuchNode"), "<missing>");
  EXPECT_TRUE(run.out.ends_with("visible **/NoSuchNode = <missing>\n")) << "nothing runs after quit";
  EXPECT_TRUE(IsPng("boot"));
  EXPECT_TRUE(IsPng("main"));
  EXPECT_TRUE(fs::exists(dir / "data" / "preferences.db")) << "the store is SQLite in the data directory";
}

TEST_F(GameProgramTest, QuitSavesTheNewProfileWithItsDefaults) {
  // Both runs share one data directory, since SetUp clears it once per test. The second process
  // can therefore only read what the first left on disk.
  ASSERT_EQ(Game("--script " + Script("boot")).status, 0);

  ProgramRun again = Game("--script " + Script("restart"));
  ASSERT_EQ(again.status, 0) << again.log;
  nlohmann::json profile = Profile(again);
  // Profile gives null when nothing was printed and a discarded value when the text does not
  // parse. Neither is an object, so this must stop the test before the fields are indexed.
  ASSERT_TRUE(profile.is_object()) << again.out;
  EXPECT_EQ(profile["ID"], 1001);
  // Power 5, gold 1000, three magnifiers, the four free heads, nothing completed.
  EXPECT_EQ(profile["dicPlayerPackge"], nlohmann::json::parse(R"({"0": 5, "1": 1000, "3": 3})"));
  EXPECT_EQ(profile["ListUnlockHead"], nlohmann::json::parse("[1, 2, 3, 4]"));
  EXPECT_TRUE(profile["dicCompleteChapterID"].empty());
  EXPECT_EQ(again.Reading("text", "**/UIMainView/**/lblGold"), "1000");
}

TEST_F(GameProgramTest, AnUnknownLevelIsLoggedAndTheGameStaysOnTheMainView) {
  ProgramRun run = Game("--play-level 999999 --script " + WriteScript(R"([
      {"wait": 2}, {"visible": "Canvas/UIRoot/UIMainView"}, {"visible": "**/UIBattleView"}])")
                                                              .string());
  ASSERT_EQ(run.status, 0) << run.log;
  EXPECT_NE(run.log.find("no chapter game 999999"), std::string::npos) << run.log;
  EXPECT_EQ(run.Reading("visible", "Canvas/UIRoot/UIMainView"), "true") << run.out;
}

TEST_F(GameProgramTest, WithoutScriptRunsAndKeepsTheLastFrame) {
  ProgramRun run = Game("--seconds 0.5 --window 270x480");
  EXPECT_EQ(run.status, 0) << run.log;
  // Standard output carries only what a script prints, so a run without one leaves it empty.
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(IsPng("last_frame"));
}

TEST_F(GameProgramTest, MalformedScriptExitsWithStatusTwoNamingTheAction) {
  ProgramRun run = Game("--script " + WriteScript(R"([{"wait": 1}, {"tap": 12}])").string());
  EXPECT_EQ(run.status, 2);
  // Actions are counted from zero: the wait is action 0 and the tap, whose target is a number
  // instead of a path, is action 1.
  EXPECT_NE(run.log.find(R"(action 1 {"tap":12})"), std::string::npos) << run.log;
  EXPECT_FALSE(fs::exists(dir / "shots")) << "nothing ran";

  // A script file that does not exist and a window size that cannot be read end with the same
  // status as a malformed script.
  EXPECT_EQ(Game("--script " + (dir / "absent.json").string()).status, 2);
  EXPECT_EQ(Game("--window huge").status, 2);
}

// One wrong byte in the season table leaves its end time unreadable: the boot
// cannot go on, so the player is told, and the process ends as a failure.
TEST_F(GameProgramTest, ATableTheGameCannotUseShowsABoxAndTheGameExitsAsAFailure) {
  // SetUp has already asserted that the variable is set, and a fatal failure there keeps this body
  // from running, so getenv cannot return null here.
  const fs::path assets = fs::path(std::getenv("GAME_BINARY_DIR")) / "assets";
  const fs::path damaged = dir / "assets";
  // Hard links spare copying the asset data, but each linked file shares its contents with the
  // build's own. They also need both folders on one file system.
  fs::copy(assets, damaged, fs::copy_options::recursive | fs::copy_options::create_hard_links);
  const fs::path table = damaged / "Assets/ResourcesTemp/Pack/ExcelData/CompetitionSeason_Item.bytes";
  std::string bytes;
  {
    std::ifstream in(table, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Index 13 is the fourteenth byte, so the table must hold at least 14.
  ASSERT_GT(bytes.size(), 13u);
  // XOR with 0xFF flips all eight bits, so the byte changes whatever it was. An ASCII character
  // always leaves the ASCII range: '0' (0x30) becomes 0xCF.
  bytes[13] = static_cast<char>(bytes[13] ^ 0xFF);  // inside the first row's time text
  // Removing drops only this folder's link. Writing through the link instead would truncate the
  // contents shared with the build and break later tests.
  fs::remove(table);                                // a new file: the build's stays whole
  std::ofstream(table, std::ios::binary) << bytes;

  ProgramRun run = Game("--assets " + damaged.string() + " --script " +
                        WriteScript(R"([
      {"until": "**/PopupBoxYesUI/Panel/lblInfo", "visible": true, "timeout": 10},
      {"text": "**/PopupBoxYesUI/Panel/lblInfo"}, {"screenshot": "damaged_table"},
      {"tap": "**/PopupBoxYesUI/Panel/btnYes"}, {"frames": 30}])")
                            .string());
  // Status 3 sets this failure apart from the 2 given for refused arguments or scripts.
  EXPECT_EQ(run.status, 3) << run.log;
  EXPECT_EQ(run.Reading("text", "**/PopupBoxYesUI/Panel/lblInfo"), "游戏数据已损坏，请重新安装") << run.out;
  EXPECT_NE(run.log.find("CompetitionSeason_Item row 1, field Time"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("application quitting"), std::string::npos) << "the button quits";
  EXPECT_TRUE(IsPng("damaged_table"));
}

// A data folder the game may read but not write: the saved profile still
// loads (not a fresh one), and the player is told progress will not be saved.
TEST_F(GameProgramTest, AFolderThatCannotBeWrittenStillShowsTheSavedProfileAndSaysSo) {
  // Root is also why another user is needed: permission bits do not stop root from writing, so the
  // game run as root would never meet a read-only folder.
  if (geteuid() != 0) GTEST_SKIP() << "plays another user through setpriv, which needs root";
  ASSERT_EQ(Game("--seconds 1").status, 0);  // a saved profile with 1000 gold
  const fs::path data = dir / "data";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((data / "preferences.db").c_str(), &db), SQLITE_OK);
  // A fresh profile also has 1000 gold, so 4321 tells a loaded profile from a new one. An UPDATE
  // that replaces nothing still returns SQLITE_OK; the lblGold check below would then fail.
  ASSERT_EQ(sqlite3_exec(db,
                         "UPDATE preferences SET value = replace(value, '\"1\":1000', '\"1\":4321') "
                         "WHERE key = 'PlayerInfoDataJson'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  for (const auto& entry : fs::directory_iterator(data))
    fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The folder keeps its execute bits because files inside cannot be opened without them. Without
  // write permission, no new file can be created beside the database either.
  fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // The other user must be able to pass through this folder to reach the script and the data.
  fs::permissions(dir, fs::perms::all);

  ProgramRun run = Game("--script " + WriteScript(R"([
      {"until": "**/PopupBoxYesUI/Panel/lblInfo", "visible": true, "timeout": 10},
      {"text": "**/PopupBoxYesUI/Panel/lblInfo"}, {"text": "**/UIMainView/**/lblGold"}])")
                                          .string(),
                        "setpriv --reuid=65534 --regid=65534 --clear-groups ");
  // Restored before any check or skip can leave the test, so the folder never stays locked.
  fs::permissions(data, fs::perms::owner_all);
  // The shell gives 126 for a program it cannot execute and 127 for one it cannot find. Comparing
  // with 0 accepts "Permission denied" only at the very start of the log, so the same words later
  // on do not skip the test.
  if (run.status == 126 || run.status == 127 || run.log.find("Permission denied") == 0)
    GTEST_SKIP() << "the game cannot run as another user from here: " << run.log;
  EXPECT_EQ(run.status, 0) << run.log;
  EXPECT_EQ(run.Reading("text", "**/UIMainView/**/lblGold"), "4321") << run.out << run.log;
  EXPECT_EQ(run.Reading("text", "**/PopupBoxYesUI/Panel/lblInfo"), "存档无法写入，本次的游戏进度不会保存");
  EXPECT_NE(run.log.find("can be read but not written"), std::string::npos) << run.log;
}

TEST_F(GameProgramTest, AnAssetFolderWithoutTheGameSaysSoAndExitsAtOnce) {
  fs::create_directories(dir / "empty");
  // One folder exists but is empty, the other was never created; both must be refused alike.
  for (const fs::path& root : {dir / "empty", dir / "missing"}) {
    ProgramRun run = Game("--seconds 60 --assets " + root.string());
    EXPECT_EQ(run.status, 2) << root;
    EXPECT_NE(run.log.find("holds no game data"), std::string::npos) << run.log;
    // A run without a script keeps its last frame, so a missing picture shows the game left before
    // its normal end, well short of the 60 seconds allowed.
    EXPECT_FALSE(fs::exists(dir / "shots" / "last_frame.png"));
  }
}

}  // namespace
}  // namespace e2e

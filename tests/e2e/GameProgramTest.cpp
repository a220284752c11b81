// End-to-end runs of the game program: the real binary, headless, on the
// build's asset tree, driven by the play scripts in tests/e2e/scripts/.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  int status = -1;
  std::string out;  // standard output only; the log goes to standard error
  std::string log;

  // The value printed for one reading ("text **/lblGold = 1000" -> "1000"); nullopt when not printed.
  std::optional<std::string> Reading(const std::string& action, const std::string& path) const {
    const std::string head = action + " " + path + " = ";
    size_t at = out.find(head);
    if (at == std::string::npos) return std::nullopt;
    at += head.size();
    return out.substr(at, out.find('\n', at) - at);
  }
};

class GameProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* binary = std::getenv("GAME_BINARY_DIR");
    ASSERT_NE(binary, nullptr) << "GAME_BINARY_DIR is set by the test runner";
    game = fs::path(binary) / "bin" / "game";
    ASSERT_TRUE(fs::exists(game)) << game;
    dir = fs::path(::testing::TempDir()) /
          ("game_e2e_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }

  static std::string Script(const std::string& name) {
    return (fs::path(E2E_SCRIPT_DIR) / (name + ".json")).string();
  }

  fs::path WriteScript(const std::string& text) {
    fs::path file = dir / "script.json";
    std::ofstream(file) << text;
    return file;
  }

  ProgramRun Game(const std::string& arguments) {
    const fs::path log = dir / "stderr.txt";
    std::string command = game.string() + " --headless --data-dir " + (dir / "data").string() +
                          " --screenshot-dir " + (dir / "shots").string() + " " + arguments + " 2>" +
                          log.string();
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.out.append(buffer.data(), n);
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(log);
    run.log.assign(std::istreambuf_iterator<char>(in), {});
    return run;
  }

  bool IsPng(const std::string& shot) const {
    const fs::path file = dir / "shots" / (shot + ".png");
    std::ifstream in(file, std::ios::binary);
    std::array<char, 8> head{};
    in.read(head.data(), head.size());
    return in && std::string(head.data() + 1, 3) == "PNG" && fs::file_size(file) > 100;
  }

  // The stored profile the run printed; null when it printed none.
  static nlohmann::json Profile(const ProgramRun& run) {
    std::optional<std::string> text = run.Reading("pref", "PlayerInfoDataJson");
    if (!text) return nullptr;
    return nlohmann::json::parse(*text, nullptr, false);
  }

  fs::path game;
  fs::path dir;
};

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
const std::vector<std::string> kFilledStages = {
    "DataModuleManger.RegisterDataModule", "UIManager.SetRoot",          "PlayerInfo.Init",
    "RankingManager.Deserialize",          "UIManager.Open<UIMainView>", "OperaController.Subscribe",
    "RankDataModule.InitRankData",         "PlayerInfo.RefreshRank",     "UILoadingView.Close",
};

TEST_F(GameProgramTest, AFreshBootRunsEveryStageInOrderFromTheLoadingViewToTheMainView) {
  ProgramRun run = Game("--script " + Script("boot"));
  ASSERT_EQ(run.status, 0) << run.log;

  size_t at = 0;
  for (const std::string& stage : kBootStages) {
    size_t found = run.log.find(": " + stage, at);
    ASSERT_NE(found, std::string::npos) << stage << " missing or out of order in\n" << run.log;
    at = found;
  }
  EXPECT_NE(run.log.find("GameManager boot: done", at), std::string::npos) << run.log;
  for (const std::string& stage : kFilledStages)
    EXPECT_EQ(run.log.find(stage + " (empty stage)"), std::string::npos) << stage << " is not wired";
  EXPECT_EQ(run.log.find(" error "), std::string::npos) << "a clean boot logs no error:\n" << run.log;

  // Up from the first frames of "Main", gone once the main view is open.
  EXPECT_EQ(run.Reading("visible", "Canvas/UIRoot/UILoadingView"), "true") << run.out;
  EXPECT_NE(run.out.find("visible Canvas/UIRoot/UILoadingView = false"), std::string::npos) << run.out;
  EXPECT_EQ(run.Reading("visible", "Canvas/UIRoot/UIMainView"), "true");
  EXPECT_EQ(run.Reading("visible", "**/UIMainView/**/UIMainStoryView"), "true");
  // The new player's purse and power, through the top bar.
  EXPECT_EQ(run.Reading("text", "**/UIMainView/**/lblGold"), "1000");
  EXPECT_EQ(run.Reading("text", "**/UIMainView/**/lblPower"), "5");
  EXPECT_EQ(run.Reading("visible", "**/NoSuchNode"), "<missing>");
  EXPECT_TRUE(run.out.ends_with("visible **/NoSuchNode = <missing>\n")) << "nothing runs after quit";
  EXPECT_TRUE(IsPng("boot"));
  EXPECT_TRUE(IsPng("main"));
  EXPECT_TRUE(fs::exists(dir / "data" / "preferences.db")) << "the store is SQLite in the data directory";
}

TEST_F(GameProgramTest, QuitSavesTheNewProfileWithItsDefaults) {
  ASSERT_EQ(Game("--script " + Script("boot")).status, 0);

  ProgramRun again = Game("--script " + Script("restart"));
  ASSERT_EQ(again.status, 0) << again.log;
  nlohmann::json profile = Profile(again);
  ASSERT_TRUE(profile.is_object()) << again.out;
  EXPECT_EQ(profile["ID"], 1001);
  // Power 5, gold 1000, three magnifiers, the four free heads, nothing completed.
  EXPECT_EQ(profile["dicPlayerPackge"], nlohmann::json::parse(R"({"0": 5, "1": 1000, "3": 3})"));
  EXPECT_EQ(profile["ListUnlockHead"], nlohmann::json::parse("[1, 2, 3, 4]"));
  EXPECT_TRUE(profile["dicCompleteChapterID"].empty());
  EXPECT_EQ(again.Reading("text", "**/UIMainView/**/lblGold"), "1000");
}

// Tapping every mark of chapter game 101's level wins it; leaving through the
// end view releases the room (a save point) and returns to the main view, and
// the next start finds the reward and the completed chapter game.
TEST_F(GameProgramTest, PlayLevelWinsWhenEveryDifferenceIsTappedAndARestartKeepsTheWin) {
  ProgramRun run = Game("--play-level 101 --script " + Script("win_level"));
  ASSERT_EQ(run.status, 0) << run.log;
  EXPECT_EQ(run.Reading("visible", "**/UIBattleView"), "true") << run.out;
  EXPECT_EQ(run.Reading("text", "**/UIBattleView/**/lblBattleTime"), "01:30");
  EXPECT_EQ(run.Reading("text", "**/UIBattleView/**/lblFoundText"), "2/3") << "a find marks its twin too";
  EXPECT_NE(run.out.find("lblFoundText = 3/3"), std::string::npos) << run.out;
  EXPECT_EQ(run.Reading("text", "**/UIBattleView/lblResult"), "胜利") << run.out;
  EXPECT_EQ(run.Reading("visible", "**/UILevelEndView"), "true");
  EXPECT_NE(run.out.find("visible **/UIBattleView = false"), std::string::npos) << run.out;
  EXPECT_EQ(run.Reading("visible", "Canvas/UIRoot/UIMainView"), "true");
  // The round cost one power and paid 100 gold and a magnifier.
  EXPECT_EQ(run.Reading("text", "**/UIMainView/**/lblGold"), "1100");
  nlohmann::json released = Profile(run);
  EXPECT_EQ(released["dicPlayerPackge"], nlohmann::json::parse(R"({"0": 4, "1": 1100, "3": 4})")) << run.out;
  EXPECT_TRUE(IsPng("round_found_marks"));

  ProgramRun again = Game("--script " + Script("restart"));
  ASSERT_EQ(again.status, 0) << again.log;
  EXPECT_EQ(Profile(again), released);
  EXPECT_EQ(Profile(again)["dicCompleteChapterID"], nlohmann::json::parse(R"({"1": [101]})"));
  EXPECT_EQ(again.Reading("text", "**/UIMainView/**/lblGold"), "1100");
}

TEST_F(GameProgramTest, PlayLevelIsLostWhenTheTimeRunsOut) {
  ProgramRun run = Game("--play-level 101 --script " + Script("lose_level"));
  ASSERT_EQ(run.status, 0) << run.log;
  EXPECT_EQ(run.Reading("text", "**/UIBattleView/**/lblBattleTime"), "00:00") << run.out;
  EXPECT_EQ(run.Reading("visible", "**/UIResurrectionView"), "true") << "time-up offers more time first";
  EXPECT_EQ(run.Reading("text", "**/UIBattleView/lblResult"), "失败") << run.out;
}

// The road of one chapter game from its card: the opening dialogue, the
// battle, the level end, the closing dialogue and on to the next game; the
// story's progress is saved with the quit.
TEST_F(GameProgramTest, AChapterCardPlaysItsGameBetweenTheTwoDialoguesAndTheProgressIsSaved) {
  ProgramRun run = Game("--script " + Script("story_game"));
  ASSERT_EQ(run.status, 0) << run.log;
  const std::vector<std::string> road = {
      "visible **/UIOperaView = true",    "lblChapterName = 夜光玉蝉",       "visible **/UIBattleView = true",
      "visible **/UILevelEndView = true", "visible **/UIBattleView = false", "visible **/UIOperaView = true",
      "visible **/UIOperaView = true",  // the next chapter game's opening dialogue
  };
  size_t at = 0;
  for (const std::string& step : road) {
    size_t found = run.out.find(step, at);
    ASSERT_NE(found, std::string::npos) << step << " missing or out of order in\n" << run.out;
    at = found + step.size();
  }

  ProgramRun again = Game("--script " + Script("restart"));
  ASSERT_EQ(again.status, 0) << again.log;
  std::optional<std::string> story = again.Reading("pref", "StoryController");
  ASSERT_TRUE(story) << again.out;
  nlohmann::json progress = nlohmann::json::parse(*story, nullptr, false);
  EXPECT_EQ(progress["dicStory"], nlohmann::json::parse(R"({"1": [101]})")) << *story;
  // Two chapter games were entered, each for one power.
  EXPECT_EQ(Profile(again)["dicPlayerPackge"]["0"], 3);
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
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(IsPng("last_frame"));
}

TEST_F(GameProgramTest, MalformedScriptExitsWithStatusTwoNamingTheAction) {
  ProgramRun run = Game("--script " + WriteScript(R"([{"wait": 1}, {"tap": 12}])").string());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.log.find(R"(action 1 {"tap":12})"), std::string::npos) << run.log;
  EXPECT_FALSE(fs::exists(dir / "shots")) << "nothing ran";

  EXPECT_EQ(Game("--script " + (dir / "absent.json").string()).status, 2);
  EXPECT_EQ(Game("--window huge").status, 2);
}

}  // namespace

// End-to-end runs of the game program, headless, with play scripts.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  int status = -1;
  std::string out;  // standard output only; the log goes to standard error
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

  fs::path WriteScript(const std::string& text) {
    fs::path file = dir / "script.json";
    std::ofstream(file) << text;
    return file;
  }

  ProgramRun Game(const std::string& arguments) {
    std::string command = game.string() + " --headless --data-dir " + (dir / "data").string() +
                          " --screenshot-dir " + (dir / "shots").string() + " " + arguments + " 2>" +
                          (dir / "stderr.txt").string();
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.out.append(buffer.data(), n);
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
  }

  std::string Stderr() {
    std::ifstream in(dir / "stderr.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  static bool IsPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 8> head{};
    in.read(head.data(), head.size());
    return in && std::string(head.data() + 1, 3) == "PNG" && fs::file_size(file) > 100;
  }

  fs::path game;
  fs::path dir;
};

// The first scene is the demo view (content/views/demo) until the game boots itself.
TEST_F(GameProgramTest, ScriptPrintsReadingsWritesScreenshotsAndSavesAtPause) {
  ProgramRun run = Game("--script " + WriteScript(R"([
      {"wait": 0.5}, {"visible": "UIRoot/Demo"}, {"visible": "**/NoSuchNode"}, {"text": "**/NoSuchNode"},
      {"text": "UIRoot/Demo/**/lblTitle"}, {"pref": "NoSuchKey"}, {"tap": "UIRoot/Demo"},
      {"screenshot": "first"}, {"pause": true}, {"pause": false}, {"quit": true}, {"visible": "UIRoot"}])")
                                          .string());
  EXPECT_EQ(run.status, 0) << Stderr();
  const std::string expected =
      "visible UIRoot/Demo = true\n"
      "visible **/NoSuchNode = <missing>\n"
      "text **/NoSuchNode = <missing>\n"
      "text UIRoot/Demo/**/lblTitle = ";
  EXPECT_EQ(run.out.substr(0, expected.size()), expected);
  EXPECT_EQ(run.out.find("lblTitle = <missing>"), std::string::npos) << "the demo's title is a text";
  EXPECT_TRUE(run.out.ends_with("\npref NoSuchKey = <missing>\n")) << run.out << "nothing runs after quit";
  EXPECT_TRUE(IsPng(dir / "shots" / "first.png"));
  EXPECT_TRUE(fs::exists(dir / "data" / "preferences.db")) << "the store is SQLite in the data directory";
  EXPECT_NE(Stderr().find("application paused"), std::string::npos) << "log lines go to standard error";
}

TEST_F(GameProgramTest, WithoutScriptRunsAndKeepsTheLastFrame) {
  ProgramRun run = Game("--seconds 0.5 --window 270x480");
  EXPECT_EQ(run.status, 0) << Stderr();
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(IsPng(dir / "shots" / "last_frame.png"));
}

TEST_F(GameProgramTest, MalformedScriptExitsWithStatusTwoNamingTheAction) {
  ProgramRun run = Game("--script " + WriteScript(R"([{"wait": 1}, {"tap": 12}])").string());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(Stderr().find(R"(action 1 {"tap":12})"), std::string::npos) << Stderr();
  EXPECT_FALSE(fs::exists(dir / "shots")) << "nothing ran";

  EXPECT_EQ(Game("--script " + (dir / "absent.json").string()).status, 2);
  EXPECT_EQ(Game("--window huge").status, 2);
}

}  // namespace

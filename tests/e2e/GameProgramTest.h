// GameProgramTest: the fixture of the end-to-end tests. It runs the real game
// binary headless on the build's asset tree with a fresh data directory per
// test, and reads back what the play scripts (tests/e2e/scripts/) printed.
// With GAME_PROGRAM set it runs that program instead: the shipped game
// (build/package/game), which reads its own packs.
//
//   ProgramRun run = Game("--play-level 101 --script " + Script("win_level"));
//   EXPECT_EQ(run.Reading("text", "**/UIBattleView/lblResult"), "胜利");
//   nlohmann::json profile = Profile(run);   // the "PlayerInfoDataJson" it printed
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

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

// What a player does first at every start, as script actions ending in a
// comma: closes the sign-in that opens while day 1 waits, then goes through
// the guide's forced start (a tap on the speech, then on 案件) and skips its
// follow-up. The scripts in tests/e2e/scripts/ begin with the same.
inline const std::string kPastTheWelcome = R"(
    {"until": "**/UISevenDayView/**/btnClose", "visible": true, "timeout": 10},
    {"wait": 0.5},
    {"tap": "**/UISevenDayView/**/btnClose"},
    {"wait": 1.2},
    {"tap": "**/UIGuideView/**/picTalk"},
    {"wait": 0.3},
    {"tap": "**/UIMainView/**/togStory"},
    {"wait": 0.3},
    {"tap": "**/UIGuideView/btnSkip"},
    {"wait": 0.5},
)";
// The same at a later start, once the guide is done: only the sign-in, which
// opens again while day 1 waits unclaimed.
inline const std::string kPastTheSignIn = R"(
    {"until": "**/UISevenDayView/**/btnClose", "visible": true, "timeout": 10},
    {"wait": 0.5},
    {"tap": "**/UISevenDayView/**/btnClose"},
    {"wait": 0.5},
)";

// The same for a start that may or may not greet: on a profile whose sign-in
// or guide state is not known (a damaged document, a run after runs), it
// closes or skips whatever opened and taps nothing that is not there.
inline const std::string kPastAnyGreeting = R"(
    {"wait": 1.5},
    {"tap": "**/UISevenDayView/**/btnClose"},
    {"wait": 1.2},
    {"tap": "**/UIGuideView/**/picTalk"},
    {"wait": 0.3},
    {"tap": "**/UIMainView/**/togStory"},
    {"wait": 0.3},
    {"tap": "**/UIGuideView/btnSkip"},
    {"wait": 0.5},
)";

class GameProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* binary = std::getenv("GAME_BINARY_DIR");
    ASSERT_NE(binary, nullptr) << "GAME_BINARY_DIR is set by the test runner";
    const char* program = std::getenv("GAME_PROGRAM");
    game = program != nullptr && *program != 0 ? fs::path(program) : fs::path(binary) / "bin" / "game";
    ASSERT_TRUE(fs::exists(game)) << game;
    // The process id keeps two runs of the suites on one machine apart.
    dir = fs::path(::testing::TempDir()) /
          ("game_e2e_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  // A failed test leaves its folder (logs, screenshots) for a look.
  void TearDown() override {
    std::error_code ignored;
    if (!HasFailure()) fs::remove_all(dir, ignored);
  }

  static std::string Script(const std::string& name) {
    return (fs::path(E2E_SCRIPT_DIR) / (name + ".json")).string();
  }

  fs::path WriteScript(const std::string& text) {
    fs::path file = dir / "script.json";
    std::ofstream(file) << text;
    return file;
  }

  // `prefix` runs the game through another program (setpriv to play another user).
  ProgramRun Game(const std::string& arguments, const std::string& prefix = "") {
    const fs::path log = dir / "stderr.txt";
    return Run(prefix + game.string() + " --headless --data-dir " + (dir / "data").string() +
                   " --screenshot-dir " + (dir / "shots").string() + " " + arguments,
               log);
  }

  // Runs a shell command with its standard error in `log`; a process ended
  // by a signal has the status 128 + the signal.
  static ProgramRun Run(const std::string& command, const fs::path& log) {
    ProgramRun run;
    FILE* pipe = popen((command + " 2>" + log.string()).c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.out.append(buffer.data(), n);
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : -1;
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

  // Fails at the first reading line that was not printed after the ones before it.
  static void ExpectInOrder(const ProgramRun& run, const std::vector<std::string>& road) {
    size_t at = 0;
    for (const std::string& step : road) {
      size_t found = run.out.find(step, at);
      ASSERT_NE(found, std::string::npos) << step << " missing or out of order in\n" << run.out;
      at = found + step.size();
    }
  }

  fs::path game;
  fs::path dir;
};

}  // namespace e2e

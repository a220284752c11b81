#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace platform {
namespace {

TEST(LogTest, CaptureSeesLevelsAndNests) {
  LogCapture outer;
  Log::Info("plain {}", 1);
  {
    LogCapture inner;
    Log::Warning("table {} is short", "Chapter_Item");
    Log::Error("broken");
    EXPECT_TRUE(inner.Contains(LogLevel::Warning, "Chapter_Item is short"));
    EXPECT_EQ(inner.Count(LogLevel::Error), 1);
    EXPECT_FALSE(inner.Contains("plain"));
  }
  // The plain line plus the two logged inside the inner scope make 1 + 2 = 3, so an inner capture
  // hides nothing from the outer one.
  EXPECT_EQ(outer.Lines().size(), 3u);
}

// A plain line sits in the file's buffer until a flush; a run killed a second
// and a half later must still have written it.
TEST(LogTest, AKilledRunKeepsItsLastSecondOfLines) {
  TempDir dir;
  const std::filesystem::path file = dir / "game.log";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Log::OpenFile(file);
    Log::Info("a plain line before the kill");
    std::this_thread::sleep_for(std::chrono::seconds(10));
    _exit(0);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(1600));
  // SIGKILL cannot be caught, so no destructor or exit handler flushes the buffer; text found
  // afterwards was written while the child still slept.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("a plain line before the kill"), std::string::npos) << text.str();
}

// Starts append to the file the last run left; a long life of them (here
// four megabytes of lines after a file nearly full) keeps the log bounded:
// the newest lines in game.log, the older ones in game.1.log ... game.3.log.
TEST(LogTest, TheFileIsRotatedAtItsBoundAcrossStarts) {
  TempDir dir;
  const std::filesystem::path file = dir / "game.log";
  std::ofstream(file) << std::string(Log::kFileBytes - 100, 'x') << "\n";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Log::SetConsoleLevel(LogLevel::Error);
    Log::OpenFile(file);
    const std::string filler(100, 'a');
    for (int i = 0; i < 40000; ++i) Log::Info("line {} {}", i, filler);
    Log::Info("the last line");
    Log::Flush();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  uintmax_t total = 0;
  for (const char* name : {"game.log", "game.1.log", "game.2.log", "game.3.log"}) {
    ASSERT_TRUE(std::filesystem::exists(dir / name)) << name;
    EXPECT_LE(std::filesystem::file_size(dir / name), Log::kFileBytes) << name;
    total += std::filesystem::file_size(dir / name);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "game.4.log"));
  EXPECT_LE(total, (Log::kOlderFiles + 1) * Log::kFileBytes);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("the last line"), std::string::npos);
}

TEST(ColorTest, ParsesHexForms) {
  struct Case {
    const char* text;
    bool ok;
    Color color;
  };
  // Two digits per channel, with "#" and alpha optional: 0x80 gives 128 / 255, about 0.502, and a
  // missing alpha gives 1.
  const Case cases[] = {
      {"#FF0000", true, {1, 0, 0, 1}},
      {"8CC1C7FF", true, {0x8C / 255.f, 0xC1 / 255.f, 0xC7 / 255.f, 1}},
      {"#00000080", true, {0, 0, 0, 0x80 / 255.f}},
      {"#F00", false, {}},
      {"#GG0000", false, {}},
  };
  for (const Case& c : cases) {
    Color out;
    EXPECT_EQ(Color::Parse(c.text, out), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(out, c.color) << c.text;
    }
  }
}

TEST(Affine2Test, InverseUndoesTransform) {
  Affine2 m = Affine2::Translate({10, 20}) * Affine2::Rotate(30) * Affine2::Scale({2, 3});
  Vec2 p{5, -7};
  Vec2 back = m.Inverse().Apply(m.Apply(p));
  EXPECT_NEAR(back.x, p.x, 1e-4);
  EXPECT_NEAR(back.y, p.y, 1e-4);
}

}  // namespace
}  // namespace platform

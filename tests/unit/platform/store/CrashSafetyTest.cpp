// The crash rule: a process killed at any moment leaves the store at one save
// point, never half of one. A child process writes save points in a loop and is
// killed with SIGKILL at a random moment; the parent then checks the file.
#include "platform/store/SqlitePreferenceStore.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

namespace platform {
namespace {

constexpr int kKeys = 50;

std::string IntKey(int i) {
  return "gen" + std::to_string(i);
}
std::string DocKey(int i) {
  return "doc" + std::to_string(i);
}
// Big enough that one save point spans several database pages.
std::string Document(int generation) {
  return std::to_string(generation) + ":" + std::string(300, 'x');
}

// Runs in the child: never returns.
[[noreturn]] void WriteSavePointsForever(const std::filesystem::path& file, int readyPipe) {
  SqlitePreferenceStore store(file);
  for (int generation = store.GetInt(IntKey(0), 0) + 1;; ++generation) {
    for (int i = 0; i < kKeys; ++i) {
      store.SetInt(IntKey(i), generation);
      store.SetString(DocKey(i), Document(generation));
    }
    if (!store.Flush()) _exit(3);
    if (readyPipe >= 0) {
      char ready = 1;
      if (write(readyPipe, &ready, 1) != 1) _exit(4);
      close(readyPipe);
      readyPipe = -1;
    }
  }
}

TEST(CrashSafetyTest, KilledWriterLeavesOneWholeSavePoint) {
  TempDir dir;
  const std::filesystem::path file = dir / "prefs.db";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicros(0, 20000);

  int lastGeneration = 0;
  for (int trial = 0; trial < 30; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      WriteSavePointsForever(file, pipeFds[1]);
    }
    close(pipeFds[1]);
    char ready = 0;
    bool started = read(pipeFds[0], &ready, 1) == 1;  // the first save point is down
    close(pipeFds[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(started) << "writer ended early, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer failed, status " << status;

    SqlitePreferenceStore store(file);
    const int generation = store.GetInt(IntKey(0), -1);
    ASSERT_GT(generation, lastGeneration);  // the save point the child confirmed is there
    for (int i = 0; i < kKeys; ++i) {
      ASSERT_EQ(store.GetInt(IntKey(i), -1), generation) << IntKey(i);
      ASSERT_EQ(store.GetString(DocKey(i), ""), Document(generation)) << DocKey(i);
    }
    lastGeneration = generation;
  }
}

}  // namespace
}  // namespace platform

/*
 * Runs whole engine frames and checks what happens in which order: component hooks, routines,
 * tweens and the end of the frame, then time, pausing, quitting and loading. Most tests use a
 * headless engine on a virtual clock, so a number of RunFrame calls is an exact amount of time and
 * nothing has to be waited for. Order is observed through one shared list of words, to which
 * components, routines and tweens append. The boot test instead opens a window on SDL's dummy
 * driver, because it counts the frames presented.
 */
#include "platform/engine/Engine.h"

#include "platform/assets/AssetLoader.h"
#include "platform/render/WindowRenderer.h"

#include "platform/routine/Waits.h"
#include "platform/tween/Tweener.h"
#include "platform/scene/Node.h"
#include "platform/store/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

// The virtual clock moves a sixtieth of a second per frame, and the memory store leaves nothing on
// disk between tests.
EngineOptions Headless() {
  EngineOptions options;
  options.headless = true;
  options.clock = ClockKind::Virtual;
  options.store = StoreKind::Memory;
  options.fakeText = true;
  return options;
}

// Writes down every hook and phase it sees, in order.
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>& log) : log_(log) {}
  void Update(float) override { log_.push_back("update"); }
  void LateUpdate(float) override { log_.push_back("late"); }
  void OnApplicationPause(bool paused) override { log_.push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { log_.push_back("quit"); }

 private:
  std::vector<std::string>& log_;
};

// Waiting comes before the first push, so starting the routine writes nothing by itself. The
// routine never ends and keeps a reference to the list, which must therefore be alive whenever it
// resumes.
Task<void> EveryFrame(std::vector<std::string>& log) {
  for (;;) {
    co_await NextFrame();
    log.push_back("routine");
  }
}

Task<void> EveryEndOfFrame(std::vector<std::string>& log) {
  for (;;) {
    co_await EndOfFrame();
    log.push_back("end of frame");
  }
}

// The engine is declared before `root`, whose initializer already needs the engine's active scene.
class EngineTest : public ::testing::Test {
 protected:
  Engine engine{Headless()};
  std::vector<std::string> log;
  Node* root = engine.Scenes().ActiveScene()->CreateRoot("Root");
};

TEST_F(EngineTest, OneFrameRunsThePhasesInOrder) {
  root->AddComponent<Recorder>(log);
  engine.Routines().Start(EveryFrame(log));
  engine.Routines().Start(EveryEndOfFrame(log));
  // Ten seconds is far longer than the two frames run here, so the tween still reports in the
  // second one.
  engine.Tweens().FromTo([&](float) { log.push_back("tween"); }, 0.f, 1.f, 10.f);
  engine.RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"update", "routine", "tween", "late", "end of frame"}));
  log.clear();
  engine.RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"update", "routine", "tween", "late", "end of frame"}));
}

Task<void> DestroyAtEndOfFrame(Node* node) {
  co_await EndOfFrame();
  Destroy(node);
}

// The routine destroys the node in the frame's last phase, so the check passes only if destroyed
// nodes are freed after that phase and not at the next frame.
TEST_F(EngineTest, NodesDestroyedByEndOfFrameRoutinesAreFreedInTheSameFrame) {
  Node* doomed = root->CreateChild("Doomed");
  engine.Routines().Start(DestroyAtEndOfFrame(doomed));
  engine.RunFrame();
  EXPECT_EQ(root->ChildCount(), 0);
}

TEST_F(EngineTest, HeadlessTimeMovesOneSixtiethPerFrame) {
  for (int i = 0; i < 90; ++i) engine.RunFrame();
  EXPECT_EQ(engine.Clock().FrameCount(), 90);
  EXPECT_NEAR(engine.Clock().GameTime(), 1.5, 1e-9);
  EXPECT_NEAR(engine.Routines().GameSeconds(), 1.5, 1e-9);
}

TEST_F(EngineTest, PauseResumeAndQuitReachTheHooksAndAreSavePoints) {
  root->AddComponent<Recorder>(log);
  // The cast is valid because Headless() chooses the memory store.
  auto& store = static_cast<MemoryPreferenceStore&>(engine.Prefs());
  engine.Prefs().SetInt("SoundKey", 0);

  engine.SetApplicationPaused(true);
  EXPECT_FALSE(store.HasPendingChanges()) << "going to the background saves";
  engine.SetApplicationPaused(true);  // a repeat is no new pause
  // Leaves a change pending after the pause has saved, so the next checks can tell that resuming
  // does not save and quitting does.
  engine.Prefs().SetInt("SoundKey", 1);
  engine.SetApplicationPaused(false);
  EXPECT_TRUE(store.HasPendingChanges()) << "coming back saves nothing";
  engine.Quit();
  // The second call must add no second "quit" to the list below.
  engine.Quit();
  EXPECT_FALSE(store.HasPendingChanges());
  EXPECT_TRUE(engine.IsQuitting());

  EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume", "quit"}));
}

// Away from the foreground the game's clock stands: a countdown tween and a
// game-time wait lose nothing, real time goes on, and both resume on return.
TEST_F(EngineTest, GameTimeTweensAndRoutinesStandStillWhileTheApplicationIsPaused) {
  float countdown = 60;
  engine.Tweens().FromTo([&countdown](float value) { countdown = value; }, 60.f, 0.f, 60.f).SetEase(Ease::Linear);
  bool waited = false;
  // The flag is passed as a parameter, not captured: the lambda object dies at the end of this
  // statement, while the parameters live on in the coroutine.
  engine.Routines().Start([](bool& done) -> Task<void> {
    co_await WaitForSeconds(2.0);
    done = true;
  }(waited));
  for (int i = 0; i < 60; ++i) engine.RunFrame();  // one second played
  engine.SetApplicationPaused(true);
  const double real = engine.Clock().RealTime();
  for (int i = 0; i < 30 * 60; ++i) engine.RunFrame();  // thirty seconds away
  EXPECT_NEAR(countdown, 59, 0.05) << "the tween stood still";
  EXPECT_FALSE(waited) << "so did the game-time wait";
  EXPECT_NEAR(engine.Clock().GameTime(), 1.0, 1e-6);
  EXPECT_NEAR(engine.Clock().RealTime() - real, 30.0, 1e-6);
  engine.SetApplicationPaused(false);
  // With the 60 frames before the pause this makes 121, one more than the 120 of the two-second
  // wait, so rounding cannot leave it just short. The countdown is then at 60 - 121 / 60, about
  // 57.98.
  for (int i = 0; i < 61; ++i) engine.RunFrame();
  EXPECT_TRUE(waited);
  EXPECT_NEAR(countdown, 58, 0.05);
}

// A chain of loads, each asked for when the one before completes (as the
// boot's stages do), counted as they complete.
void LoadChain(Engine& engine, int left, int& completed) {
  if (left == 0) return;
  // `left` is captured by value, so each link keeps its own count. A failed load is not counted
  // but still starts the next one, so the chain always comes to its end.
  engine.Assets().LoadAsync<AssetBytes>("a.bytes", [&engine, left, &completed](const AssetRequest<AssetBytes>& done) {
    if (done.Succeeded()) ++completed;
    LoadChain(engine, left - 1, completed);
  });
}

TEST(EngineWindowTest, ABootRunsItsLoadsBackToBackUndrawnUntilTheFirstScreenIsReady) {
  // SDL's dummy drivers give a window and a sound device with no display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto root = std::filesystem::path(testing::TempDir()) / "engine_boot_rush";
  std::filesystem::create_directories(root);
  std::ofstream(root / "a.bytes") << "x";
  EngineOptions options;
  options.store = StoreKind::Memory;
  options.fakeText = true;
  options.assetRoot = root;
  Engine engine(options);
  ASSERT_TRUE(engine.HasWindow());
  auto* window = dynamic_cast<WindowRenderer*>(&engine.GetRenderer());
  ASSERT_NE(window, nullptr);

  int completed = 0;
  // A load asked for in a callback waits for a later round of loading, so this chain needs three
  // times the rounds a normal frame allows.
  LoadChain(engine, 3 * Engine::kLoadRoundsPerFrame, completed);
  engine.RunFrame();
  EXPECT_EQ(completed, 3 * Engine::kLoadRoundsPerFrame) << "the whole chain in one frame";
  EXPECT_EQ(window->PresentedFrames(), 0) << "a boot frame is not drawn";
  EXPECT_FALSE(engine.IsFirstScreenReady());

  engine.FirstScreenReady();
  // The count starts again, so the second chain is measured under the ordinary limit; what is left
  // of it stays waiting after this one frame.
  completed = 0;
  LoadChain(engine, 3 * Engine::kLoadRoundsPerFrame, completed);
  engine.RunFrame();
  EXPECT_LE(completed, Engine::kLoadRoundsPerFrame) << "a frame's rounds are counted again";
  EXPECT_EQ(window->PresentedFrames(), 1);
  std::filesystem::remove_all(root);
}

// The engine registers itself while it lives: both Engine::Get and Camera::Main have to give null
// again once the inner scope has destroyed it, not a pointer to a dead object.
TEST(EngineAccess, GetAnswersTheLiveEngineOnly) {
  EXPECT_EQ(Engine::Get(), nullptr);
  {
    Engine engine{Headless()};
    EXPECT_EQ(Engine::Get(), &engine);
    EXPECT_EQ(Camera::Main(), &engine.MainCamera());
    EXPECT_EQ(engine.SleepTimeout(), Engine::kSleepNever);
    EXPECT_FALSE(Engine::Version().empty());
  }
  EXPECT_EQ(Engine::Get(), nullptr);
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace platform

// GameServices: the null services a folder's test gets without set-up, and
// one install per game.
#include "foundation/GameServices.h"
#include "foundation/InstallError.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The installed services are process-wide, so each test clears them on both sides: what an earlier
// test left cannot answer here, and a Recording that points at a test's local list does not
// outlive it.
struct GameServicesTest : ::testing::Test {
  void SetUp() override { GameServices::Reset(); }
  void TearDown() override { GameServices::Reset(); }
};

struct Recording : GameServices {
  // Not owned, and dereferenced unchecked by LogEvent, so it must be set before the first event
  // arrives. The second Recording below leaves it null, which holds because no event reaches it.
  std::vector<std::string>* seen = nullptr;
  void LogEvent(const std::string& name, const std::string& value) override { seen->push_back(name + ":" + value); }
};

TEST_F(GameServicesTest, TheNullServicesRewardNothingOpenOrCloseNothingAndRunTheCurtainsStepsInOrder) {
  GameServices& none = GameServices::Instance();
  EXPECT_FALSE(GameServices::IsInstalled());
  none.LogEvent("Game_Story_Enter", "101");  // a log line only

  bool rewarded = false;
  EXPECT_FALSE(none.ShowVideo("AddPower", [&] { rewarded = true; })) << "the caller shows its no-video tip";
  EXPECT_FALSE(rewarded);
  EXPECT_FALSE(none.OpenMainView()) << "the caller opens the main view its own way";
  EXPECT_FALSE(none.CloseMainView());

  std::vector<std::string> steps;
  none.Curtains([&] { steps.push_back("closed"); }, [&] { steps.push_back("opened"); });
  // A null step is skipped and the other still runs.
  none.Curtains(nullptr, [&] { steps.push_back("opened alone"); });
  none.Curtains([&] { steps.push_back("closed alone"); }, nullptr);
  EXPECT_EQ(steps, (std::vector<std::string>{"closed", "opened", "opened alone", "closed alone"}));
}

TEST_F(GameServicesTest, ASecondInstallFailsNamingBothInstallersAndTheFirstStays) {
  std::vector<std::string> seen;
  auto first = std::make_unique<Recording>();
  first->seen = &seen;
  // The expected message is built from line numbers: firstLine is the line of the first Install,
  // and the second Install must stay exactly two lines below it. A line added between them breaks
  // the comparison.
  const int firstLine = __LINE__ + 1;
  GameServices::Install(std::move(first));
  try {
    GameServices::Install(std::make_unique<Recording>());
    ADD_FAILURE() << "a second install was taken";
  } catch (const InstallError& error) {
    const std::string file = "tests/unit/foundation/GameServicesTest.cpp:";
    EXPECT_EQ(std::string(error.what()), "GameServices is installed twice: by " + file + std::to_string(firstLine) +
                                             ", then by " + file + std::to_string(firstLine + 2));
  }
  // The first recorder still answers after the refused install. An empty value leaves the colon,
  // hence "GameStart:".
  GameServices::Instance().LogEvent("GameStart", "");
  EXPECT_EQ(seen, std::vector<std::string>{"GameStart:"});

  GameServices::Reset();
  EXPECT_FALSE(GameServices::IsInstalled());
  GameServices::Instance().LogEvent("Game_PVP_Enter", "");
  EXPECT_EQ(seen.size(), 1u) << "after Reset the null services answer";
}

}  // namespace

/*
 * Boots the game on a test harness and checks GameManager from its first stage to its teardown:
 * boot order, save points, time away, rooms, network and singletons. The fixture installs hooks
 * that write their names into one list, and the fake room writes into the same list, so a single
 * comparison shows the order of steps across manager and room. Stage slots, the controller catalog
 * and the time source are shared by the whole process, so the fixture resets them on both sides of
 * a test. Whatever the boot has to see (hooks, registered controllers, stored preferences) must be
 * in place before Boot, which runs the first frames itself.
 */
#include "SpineFixture.h"

#include "foundation/ControllerCatalog.h"
#include "foundation/EventManager.h"
#include "foundation/GameManager.h"
#include "foundation/GameScenes.h"
#include "foundation/GameStages.h"
#include "foundation/GameTool.h"
#include "foundation/PlayerPrefsKey.h"
#include "foundation/ResourcesManager.h"
#include "platform/core/ManualTimeSource.h"
#include "platform/harness/GameHarness.h"
#include "platform/json/JsonMembers.h"
#include "platform/routine/Waits.h"

#include "TestHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <algorithm>

namespace {

using platform::DateTime;

// A controller with a SaveMark is stored as one JSON document, under the mark's name as its
// preference key and with the members listed in the macro. An empty vector is written as [] and
// not left out.
class GuideLike : public ControllerBase {
 public:
  static constexpr SaveControllerAttribute SaveMark{"GuideManager"};
  std::vector<int> complateGuide;
  GAME_JSON_MEMBERS(GuideLike, complateGuide)
};

// Its map has int keys, which JSON can only hold as strings: the entry 7 to 2 is stored as
// {"7":2}.
class ShopLike : public ControllerBase {
 public:
  static constexpr SaveControllerAttribute SaveMark{"ShopController"};
  tsl::ordered_map<int, int> dicBuyCount;
  GAME_JSON_MEMBERS(ShopLike, dicBuyCount)
};

// Carries no SaveMark, so it names no key to be stored under. It is registered between two
// controllers that do, and both of their documents must still be written.
class OperaLike : public ControllerBase {};

// Stands in for a room and logs the calls the manager makes on it. The three getters log nothing,
// so the manager may ask them at will without changing an expected list.
struct FakeRoom : IRoomManager {
  FakeRoom(BattleType type, std::vector<std::string>* calls) : type(type), calls(calls) {}
  BattleType GetBattleType() const override { return type; }
  bool IsBattleEnd() const override { return ended; }
  GameResult GetGameResult() const override { return result; }
  void StartGame() override { calls->push_back("room.StartGame"); }
  void BattleEnd(bool isResult) override {
    calls->push_back(isResult ? "room.BattleEnd(true)" : "room.BattleEnd");
  }
  // Both flags are dropped here, so a test about the exit flag has to read it from the manager
  // instead.
  void BattleRelease(bool, bool) override { calls->push_back("room.BattleRelease"); }
  void OffLine(int seconds) override { calls->push_back("room.OffLine " + std::to_string(seconds)); }
  BattleType type;
  // A test sets this and the result after construction to choose how the battle stands when the
  // manager asks.
  bool ended = false;
  GameResult result = GameResult::Win;
  // Not owned: it points at the fixture's list, which must outlive the room.
  std::vector<std::string>* calls;
};

// Each test gets a fixed device time, named hooks in five stage slots and an empty call list, but
// no game until it calls Boot itself.
class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before the hooks below: a slot takes one installer, so a hook left from an earlier
    // test would make InstallHook throw.
    SpineFixture::ResetShared();
    clock = std::make_shared<platform::ManualTimeSource>(
        DateTime(2024, 3, 1, 12, 0, 0, 0, platform::DateTimeKind::Utc));
    DateTime::SetTimeSource(clock);
    // Noon UTC in a zone eight hours ahead is 20:00:00 local, the time the stored strings in the
    // tests show.
    DateTime::SetTimeZone(platform::TimeZone::Fixed(platform::TimeSpan(0, 8, 0, 0)));
    const std::pair<GameStage, const char*> hooks[] = {
        {GameStage::MatchingOffLine, "MatchingManager.OffLine"},
        {GameStage::RankStartTime, "RankController.StartTime"},
        {GameStage::StartMatchingCD, "MatchingManager.StartMatchingCD"},
        {GameStage::RefreshRank, "PlayerInfo.RefreshRank"},
        {GameStage::BackToMainView, "UIManager.Open<UIMainView>"}};
    // The lambda copies the hook pointer, which names a string literal, so it stays valid after
    // the local array is gone.
    for (auto [stage, hook] : hooks)
      GameManager::InstallHook(stage, [this, hook](GameManager& game) {
        // Only the offline hook adds a number, the seconds the manager measured, as in
        // "MatchingManager.OffLine 90".
        calls.push_back(std::string(hook) + (std::string(hook) == "MatchingManager.OffLine"
                                                 ? " " + std::to_string(game.OfflineSeconds())
                                                 : ""));
      });
  }
  void TearDown() override {
    // The engine goes first, while the hooks, the call list and the clock it may use still stand.
    // The shared state is cleared after it.
    harness.reset();
    SpineFixture::ResetShared();
    DateTime::SetTimeSource(nullptr);
    DateTime::SetTimeZone(nullptr);
  }

  // The harness with the game's own scenes; the boot runs in the first frames.
  void Boot(int frames = 3) {
    platform::HarnessOptions options;
    options.fakeText = true;
    options.firstScene = [](platform::Engine& engine) { GameScenes::Boot(engine); };
    harness = std::make_unique<platform::GameHarness>(options);
    // The one moment when the engine exists but no frame has run, so preferences, settings or
    // reachability set here are what the boot finds.
    if (beforeFrames) beforeFrames(harness->GetEngine());
    harness->AdvanceFrames(frames);
  }
  GameManager* Game() const { return GameManager::Instance(); }
  // Needs a live harness: it is null before Boot and after harness.reset(), so a value wanted
  // later must be copied out first.
  platform::PreferenceStore& Prefs() { return harness->GetEngine().Prefs(); }

  // The same object DateTime reads, so advancing it moves the device time the game sees, and it
  // keeps its time when a test boots a second harness.
  std::shared_ptr<platform::ManualTimeSource> clock;
  std::unique_ptr<platform::GameHarness> harness;
  // Stays set after a boot and runs again at the next one unless the test replaces it.
  std::function<void(platform::Engine&)> beforeFrames;
  std::vector<std::string> calls;
};

// Collects the stage names from the boot's log lines: the text after the first ": " that follows
// the prefix. A line "GameManager boot X: PlayerInfo.Init" gives "PlayerInfo.Init", and a line
// with the prefix but no ": " after it is skipped.
std::vector<std::string> BootStages(const platform::LogCapture& log) {
  std::vector<std::string> stages;
  const std::string prefix = "GameManager boot ";
  for (const auto& line : log.Lines()) {
    auto at = line.text.find(prefix);
    if (at == std::string::npos || line.text.find(": ", at) == std::string::npos) continue;
    std::string rest = line.text.substr(line.text.find(": ", at) + 2);
    stages.push_back(rest);
  }
  return stages;
}

TEST_F(GameManagerTest, FreshBootRunsEveryStageInOrder) {
  // Must exist before Boot, or the stage lines would be logged with nobody capturing them.
  platform::LogCapture log;
  // Starts as true, so the false checked below can only come from the event.
  bool rankReward = true;
  GameAction<bool> onReward([&](bool isReward) { rankReward = isReward; });
  EventManager::ActionOnRankReward.Add(onReward);
  Boot();
  // The event list is static and the action is a local, so it has to be taken off before the test
  // ends.
  EventManager::ActionOnRankReward.Remove(onReward);

  ASSERT_NE(Game(), nullptr);
  EXPECT_TRUE(Game()->IsInit());
  EXPECT_EQ(harness->GetEngine().SleepTimeout(), platform::Engine::kSleepNever);
  // A stage with nothing installed still logs its line, with "(empty stage)" added.
  // PlayerInfo.RefreshRank has no such ending because the fixture hooks it; filling another slot
  // in SetUp changes this list.
  const std::vector<std::string> expected = {
      "SDKManager.Init (empty stage)",
      "SoundManager.Init",
      "DataModuleManger.RegisterDataModule (empty stage)",
      "Purchaser.InitializePurchasing (empty stage)",
      "ControllerManager",
      "UIManager.SetRoot (empty stage)",
      "PlayerInfo.Init (empty stage)",
      "RankingManager.Deserialize (empty stage)",
      "PreLoadViews",
      "UIManager.Open<UIMainView> (empty stage)",
      "RobotManager (empty stage)",
      "OperaController.Subscribe (empty stage)",
      "MatchingManager.Init (empty stage)",
      "ActionOnHaveNetChange.Subscribe",
      "RankDataModule.InitRankData (empty stage)",
      "PlayerInfo.RefreshRank",
      "CheckRankReward",
      "CheckOffLine",
      "SevenDayController.Anlyze (empty stage)",
      "GuideController.OnGameEnter (empty stage)",
      "ChannelManager.DownLoadConfig (empty stage)",
      "UILoadingView.Close (empty stage)",
      "BootDone (empty stage)",
      "SDKManager.LogEvent(GameStart) (empty stage)",
  };
  EXPECT_EQ(BootStages(log), expected);
  EXPECT_FALSE(rankReward);
  // First start: nothing applied, the clock is the device's, the season timer still starts.
  EXPECT_EQ(calls, (std::vector<std::string>{"PlayerInfo.RefreshRank", "RankController.StartTime"}));
  EXPECT_EQ(Game()->GameTime, DateTime::Now());
  EXPECT_EQ(Game()->LastOfflineTime, Game()->GameTime);
  EXPECT_NE(Game()->UIRoot.Get(), nullptr);
}

TEST_F(GameManagerTest, FirstSavePointWritesEveryControllerDocument) {
  ControllerCatalog::Game().Register<GuideLike>();
  ControllerCatalog::Game().Register<OperaLike>();
  ControllerCatalog::Game().Register<ShopLike>();
  Boot();
  // Booting alone writes no document, so the ones checked below come from the pause.
  EXPECT_FALSE(Prefs().HasKey("GuideManager"));
  harness->Pause(true);
  EXPECT_EQ(Prefs().GetString("GuideManager", ""), R"({"complateGuide":[]})");
  EXPECT_EQ(Prefs().GetString("ShopController", ""), R"({"dicBuyCount":{}})");
  EXPECT_EQ(Prefs().GetString(GameManager::kOfflineTimeKey, ""), "2024/3/1 20:00:00");
  // The default of 99 is never a stored result, so reading -1 proves that the key was written.
  EXPECT_EQ(Prefs().GetInt(PlayerPrefsKey::LastBattleResult, 99), -1);
  EXPECT_FALSE(Prefs().HasPendingChanges()) << "the pause is a save point";
}

TEST_F(GameManagerTest, QuitIsASavePoint) {
  ControllerCatalog::Game().Register<ShopLike>();
  Boot();
  // The value is changed in the live controller and saved by nothing before the quit, so the quit
  // itself must write it.
  Game()->GetControllerManager()->GetController<ShopLike>()->dicBuyCount[7] = 2;
  harness->Quit();
  EXPECT_EQ(Prefs().GetString("ShopController", ""), R"({"dicBuyCount":{"7":2}})");
  // Closing the game starts time away as going to the background does (power comes back meanwhile).
  EXPECT_EQ(Prefs().GetString(GameManager::kOfflineTimeKey, ""), "2024/3/1 20:00:00");
  EXPECT_FALSE(Prefs().HasPendingChanges());
}

// Each case boots once with another stored pause time. The clock reads 20:00:00 local, so 19:58:30
// is 90 seconds away, while the 21:00:00 entry lies an hour ahead.
TEST_F(GameManagerTest, ResumeAppliesTheTimeAwayNeverNegative) {
  struct Case {
    const char* stored;   // "OfflineTime" before the boot; nullptr: none
    const char* applied;  // the offline call, or nullptr when nothing is applied
  };
  const Case cases[] = {
      {"2024/3/1 19:58:30", "MatchingManager.OffLine 90"},
      {"2024/3/1 21:00:00", nullptr},  // later than any time seen: not the game's, kept aside
      {"1900/1/1 0:00:00", nullptr},   // no device clock gives it
      {"yesterday-ish", nullptr},                          // damaged text counts as missing
      {nullptr, nullptr},
  };
  for (const Case& c : cases) {
    calls.clear();
    beforeFrames = [&c](platform::Engine& engine) {
      if (c.stored) engine.Prefs().SetString(GameManager::kOfflineTimeKey, c.stored);
    };
    Boot();
    // The order matters too: the rank refresh comes before the time away is applied, and the
    // season timer starts after it, whether or not there was any to apply.
    std::vector<std::string> expected = {"PlayerInfo.RefreshRank"};
    if (c.applied) expected.push_back(c.applied);
    expected.push_back("RankController.StartTime");
    EXPECT_EQ(calls, expected) << (c.stored ? c.stored : "(none)");
    EXPECT_TRUE(Game()->IsInit());
    // Ends this run before the next case boots. Without it the new harness would be built while
    // the old one is still alive.
    harness.reset();
  }
}

TEST_F(GameManagerTest, PauseThenResumeMeasuresTheTimeAway) {
  Boot();
  auto room = std::make_shared<FakeRoom>(BattleType::PVE, &calls);
  Game()->SetRoomManager(room);
  harness->Pause(true);
  // Cleared between pause and resume, so the list holds just what the resume does.
  calls.clear();
  clock->Advance(platform::TimeSpan::FromSeconds(125));
  harness->Pause(false);
  // The manager's own offline hook runs before the room is told, and both get the same 125
  // seconds.
  EXPECT_EQ(calls, (std::vector<std::string>{"MatchingManager.OffLine 125", "room.OffLine 125",
                                             "RankController.StartTime"}));
}

// Before, switching the device clock between two hours refilled power at
// every start: time away counted from the last pause, however far back the
// clock had been. It counts from the latest time seen, and a clock behind it
// passes no time (logged once).
TEST_F(GameManagerTest, TimeAwayCountsFromTheLatestTimeSeenSoAClockMovedBackGainsNothing) {
  Boot();
  platform::LogCapture log;
  // Pauses, moves the clock by the given span, resumes and returns the first call, which is the
  // offline one when time away was applied and an empty string when nothing was called.
  auto awayAfter = [&](platform::TimeSpan move) {
    harness->Pause(true);
    calls.clear();
    clock->Advance(move);
    harness->Pause(false);
    return calls.empty() ? std::string() : calls.front();
  };
  // The clock goes 20:00, 23:00, 20:00, 23:01, 20:01, 19:01. Only the parts beyond the latest time
  // seen count: 10800 seconds up to 23:00, then 60 more up to 23:01, and 0 for each step back.
  EXPECT_EQ(awayAfter(platform::TimeSpan::FromHours(3)), "MatchingManager.OffLine 10800");
  EXPECT_EQ(awayAfter(platform::TimeSpan::FromHours(-3)), "MatchingManager.OffLine 0");
  EXPECT_EQ(awayAfter(platform::TimeSpan::FromSeconds(3 * 3600 + 60)), "MatchingManager.OffLine 60")
      << "from the latest time seen, not from the pause three hours back";
  EXPECT_EQ(awayAfter(platform::TimeSpan::FromHours(-3)), "MatchingManager.OffLine 0");
  EXPECT_EQ(awayAfter(platform::TimeSpan::FromHours(-1)), "MatchingManager.OffLine 0");
  const auto behind = std::count_if(log.Lines().begin(), log.Lines().end(), [](const auto& line) {
    return line.text.find("behind the latest time seen") != std::string::npos;
  });
  EXPECT_EQ(behind, 1) << "a clock behind is logged once a run";
  EXPECT_GE(Game()->RewardTime(), Game()->LatestTimeSeen());
  // GameTime follows the device clock back to 19:01, while the latest time seen stays at 23:01.
  EXPECT_GT(Game()->LatestTimeSeen(), Game()->GameTime);

  // The latest time is stored at the save point and read back by the next run.
  harness->Pause(true);
  // Copied out because the harness, and its preferences with it, is destroyed before the second
  // boot.
  const std::string stored = Prefs().GetString("LatestTimeSeen", "");
  DateTime latest;
  ASSERT_TRUE(DateTime::TryParseRoundTrip(stored, latest)) << stored;
  EXPECT_EQ(latest, Game()->LatestTimeSeen());
  const std::string offline = Prefs().GetString(GameManager::kOfflineTimeKey, "");
  harness.reset();
  calls.clear();
  beforeFrames = [&](platform::Engine& engine) {
    engine.Prefs().SetString("LatestTimeSeen", stored);
    engine.Prefs().SetString(GameManager::kOfflineTimeKey, offline);
  };
  Boot();
  ASSERT_GE(calls.size(), 2u);
  // Index 1, since the boot's rank refresh is entry 0. The manual clock still reads 19:01 and the
  // stored latest time is 23:01, so no time has passed.
  EXPECT_EQ(calls.at(1), "MatchingManager.OffLine 0") << "the next start is still behind";
  EXPECT_EQ(Game()->LatestTimeSeen(), latest);
}

TEST_F(GameManagerTest, PauseStoresTheVersusState) {
  struct Case {
    std::optional<BattleType> room;
    bool ended;
    GameResult result;
    int stored;
  };
  // The number stored is -1 without a versus room, 0 for a versus match that ended in a win and 1
  // for any other versus match. While the match is still running its result is ignored: Win with
  // ended false gives 1.
  const Case cases[] = {
      {std::nullopt, false, GameResult::Win, -1},   {BattleType::PVE, false, GameResult::Lose, -1},
      {BattleType::PVP, false, GameResult::Win, 1}, {BattleType::PVP, true, GameResult::Win, 0},
      {BattleType::PVP, true, GameResult::Lose, 1},
  };
  Boot();
  for (const Case& c : cases) {
    std::shared_ptr<FakeRoom> room;
    if (c.room) {
      room = std::make_shared<FakeRoom>(*c.room, &calls);
      room->ended = c.ended;
      room->result = c.result;
    }
    // For the case without a room this hands over a null pointer, which clears the room of the
    // case before.
    Game()->SetRoomManager(room);
    harness->Pause(true);
    EXPECT_EQ(Prefs().GetInt(PlayerPrefsKey::LastBattleResult, 99), c.stored);
    harness->Pause(false);
  }
}

TEST_F(GameManagerTest, PauseDuringBootSavesNothingButTheBattleState) {
  ControllerCatalog::Game().Register<GuideLike>();
  // A stage is a coroutine the boot waits for, so this one holds the boot half way for 30 seconds
  // and lets the pause arrive before IsInit is true.
  GameManager::InstallStage(GameStage::RegisterDataModule, [](GameManager&) -> platform::Task<void> {
    co_await platform::WaitForSeconds(30);
  });
  Boot();
  ASSERT_FALSE(Game()->IsInit());
  harness->Pause(true);
  EXPECT_FALSE(Prefs().HasKey(GameManager::kOfflineTimeKey));
  EXPECT_FALSE(Prefs().HasKey("GuideManager"));
  EXPECT_EQ(Prefs().GetInt(PlayerPrefsKey::LastBattleResult, 99), -1);
  harness->Pause(false);
  // One second more than the stage waits, after which the rest of the boot can finish.
  harness->AdvanceSeconds(31);
  EXPECT_TRUE(Game()->IsInit());
}

TEST_F(GameManagerTest, FailingStageStopsTheBoot) {
  // A hook that throws ends the boot: the error is logged, IsInit stays false and the later stages
  // never run.
  GameManager::InstallHook(GameStage::PlayerInfoInit, [](GameManager&) { throw std::runtime_error("profile exploded"); });
  platform::LogCapture log;
  Boot();
  ASSERT_NE(Game(), nullptr);
  EXPECT_FALSE(Game()->IsInit());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "profile exploded"));
  std::vector<std::string> stages = BootStages(log);
  // Guards the back() below, which is undefined on an empty vector.
  ASSERT_FALSE(stages.empty());
  // The failing stage is itself named in the log, so the last name shows where the boot stopped.
  EXPECT_EQ(stages.back(), "PlayerInfo.Init");
}

TEST_F(GameManagerTest, ReleasingALostVersusGameStartsTheCoolDownFirst) {
  ControllerCatalog::Game().Register<GuideLike>();
  Boot();
  for (GameResult result : {GameResult::Lose, GameResult::Win}) {
    calls.clear();
    auto room = std::make_shared<FakeRoom>(BattleType::PVP, &calls);
    room->result = result;
    room->ended = true;
    Game()->SetRoomManager(room);
    Game()->StartGame();
    EXPECT_TRUE(Game()->IsStartGetSever());
    Game()->EndGame(true);
    // Deleted after the game has ended, so finding the key again proves that the release wrote it.
    Prefs().DeleteKey("GuideManager");
    Game()->BattleRelease(false, false);
    std::vector<std::string> expected = {"room.StartGame", "room.BattleEnd(true)"};
    // The cool-down is started only for a lost match, and before the rank refresh and the release
    // of the room, so the room is still there to be asked for its result.
    if (result == GameResult::Lose) expected.push_back("MatchingManager.StartMatchingCD");
    for (const char* step : {"PlayerInfo.RefreshRank", "room.BattleRelease", "UIManager.Open<UIMainView>"})
      expected.push_back(step);
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(Game()->RoomManager(), nullptr);
    EXPECT_FALSE(Game()->IsStartGetSever());
    EXPECT_TRUE(Prefs().HasKey("GuideManager")) << "a released room is a save point";
    EXPECT_FALSE(Prefs().HasPendingChanges());
  }
  // Without a room only the way back runs.
  calls.clear();
  // With no room, both calls skip the room, the cool-down and the rank refresh, and only the main
  // view is opened.
  Game()->EndGame(true);
  Game()->BattleRelease(false, false);
  EXPECT_EQ(calls, std::vector<std::string>{"UIManager.Open<UIMainView>"});
}

TEST_F(GameManagerTest, ReleaseHandsItsExitFlagToTheClosingDialogue) {
  Boot();
  std::vector<bool> seen;
  // The flag is read while the hook runs, which is when the closing dialogue would need it.
  GameManager::InstallHook(GameStage::ShowOperaBack,
                       [&seen](GameManager& game) { seen.push_back(game.IsReleaseExit()); });
  for (bool isExit : {true, false}) {
    Game()->SetRoomManager(std::make_shared<FakeRoom>(BattleType::PVE, &calls));
    Game()->BattleRelease(true, isExit);
  }
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

// A stage, a hook slot and a declared hook each take one installer; the
// second one is refused with both places named, and the first stays.
TEST_F(GameManagerTest, AStageOrHookInstalledTwiceFailsNamingBothInstallers) {
  const std::string file = "tests/unit/foundation/GameManagerTest.cpp:";
  int firstRuns = 0;
  // Has to stay directly above the InstallHook line: the message names the caller's line, and
  // __LINE__ + 1 is right only for the next one.
  const int firstLine = __LINE__ + 1;
  GameManager::InstallHook(GameStage::PlayerInfoInit, [&](GameManager&) { ++firstRuns; });
  try {
    const int secondLine = __LINE__ + 1;
    GameManager::InstallHook(GameStage::PlayerInfoInit, [](GameManager&) {});
    // Reached only if the second install did not throw; without it the test would pass without
    // checking the message.
    ADD_FAILURE() << "a second hook was taken";
    (void)secondLine;
  } catch (const InstallError& error) {
    // The second install stands three lines below the first, hence firstLine + 3. Adding or
    // removing a line between them means changing that 3.
    const std::string message = error.what();
    EXPECT_EQ(message, "PlayerInfo.Init is installed twice: by " + file + std::to_string(firstLine) +
                           ", then by " + file + std::to_string(firstLine + 3));
  }
  EXPECT_THROW(GameManager::InstallStage(GameStage::PlayerInfoInit,
                                         [](GameManager&) -> platform::Task<void> { co_return; }),
               InstallError)
      << "a slot holds a stage or a hook, not both";
  // A declared Hook follows the same rule on its own, outside the stage slots: the second Set
  // throws and the call still returns 1.
  Hook<int()> hook;
  hook.Set([] { return 1; });
  EXPECT_THROW(hook.Set([] { return 2; }), InstallError);
  EXPECT_EQ(hook(), 1);
  Boot();
  EXPECT_EQ(firstRuns, 1) << "the first installer's hook is the one that runs";
}

TEST_F(GameManagerTest, ResumeWhilePollingSkipsTheOfflineCheck) {
  // The boot's query hangs; any later one would be answered at once.
  std::atomic<int> requests{0};
  platform::TestHttpServer server([&requests](const std::string&) -> std::optional<std::string> {
    if (requests++ == 0) return std::nullopt;
    return platform::TestHttpServer::Response(200, "t=1709269200000");
  });
  beforeFrames = [&server](platform::Engine& engine) {
    engine.GetSettings().LoadText("{\"timeServiceAddress\": \"" + server.Url("/t") + "\"}", "test");
  };
  Boot();
  ASSERT_TRUE(Game()->IsInit());
  // Everything below depends on the first query still being open; if it had been answered, the
  // resume would be free to ask again.
  ASSERT_TRUE(GameTool::isGetServerTiming) << "the boot's own offline query is still in flight";
  calls.clear();
  harness->Pause(true);
  harness->Pause(false);
  // The sleeps use real time, since a request over a socket does not follow the game's frames.
  // They give a second query, if one were sent, about 40 ms to reach the server and be counted.
  for (int i = 0; i < 20; ++i) {
    harness->AdvanceFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(calls, std::vector<std::string>{}) << "the second query was dropped";
  EXPECT_EQ(server.RequestCount(), 1);
  EXPECT_FALSE(Prefs().HasKey(GameManager::kOfflineTimeKey)) << "no time answer yet: nothing to measure from";
}

TEST_F(GameManagerTest, RestartGameMakesAnAloneRoomAndStartsItUnlessARoomIsInPlay) {
  Boot();
  Game()->RestartGame(3, 12, 1005,
                      GameType::SearchLevel);  // no factory: an empty stage, nothing starts a room
  EXPECT_EQ(Game()->RoomManager(), nullptr);

  std::vector<std::string> made;
  // Without this factory RestartGame leaves the room null. The logged text is in parameter order:
  // room 1, chapter 3, chapter game 12, game type 1, battle type 0, first level 1005.
  GameManager::RoomFactory.Set([&](int roomID, int chapterId, int chapterGameId, GameType gameType,
                                  BattleType battleType, const std::vector<int>& levelId) {
    made.push_back(fmt::format("{} {} {} {} {} {}", roomID, chapterId, chapterGameId,
                               static_cast<int>(gameType), static_cast<int>(battleType), levelId.at(0)));
    return std::make_shared<FakeRoom>(battleType, &calls);
  });
  calls.clear();
  Game()->RestartGame(3, 12, 1005, GameType::SearchLevel);
  EXPECT_EQ(made, std::vector<std::string>{"1 3 12 1 0 1005"});
  ASSERT_NE(Game()->RoomManager(), nullptr);
  EXPECT_EQ(calls, std::vector<std::string>{"room.StartGame"});
  EXPECT_TRUE(Game()->IsStartGetSever());

  // One room at most: a second room (a search started while a versus match
  // is being made, a retry while the last room is in play) is refused with
  // an error; the room in play is neither dropped nor started again.
  const std::shared_ptr<IRoomManager> playing = Game()->RoomManager();
  calls.clear();
  platform::LogCapture log;
  // The refusal comes before the factory is called: with this empty level list its levelId.at(0)
  // would throw.
  EXPECT_FALSE(Game()->CreateRoom(1, 4, -1, GameType::SearchLevel, BattleType::PVE, {}));
  Game()->RestartGame(3, 12, 1005, GameType::FindLevel);
  EXPECT_EQ(Game()->RoomManager(), playing);
  EXPECT_EQ(made.size(), 1u) << "no second room was made (nor its power charged)";
  EXPECT_EQ(calls, std::vector<std::string>{});
  // One error for the CreateRoom call and one for the RestartGame call.
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "while a room is in play; refused"));
}

TEST_F(GameManagerTest, ClockTicksOneSecondPerSecond) {
  Boot(1);
  DateTime start = Game()->GameTime;
  harness->AdvanceSeconds(10);
  double gained = (Game()->GameTime - start).TotalSeconds();
  // Ticks are whole seconds, so the one due at the very end may not have fallen yet: 9 or 10 are
  // both right, and more than 10 would mean the clock runs fast.
  EXPECT_GE(gained, 9);
  EXPECT_LE(gained, 10);
}

TEST_F(GameManagerTest, NetworkIsTrackedOnlyDuringAGame) {
  // Set before the first frame, so the boot itself finds no network and the manager remembers it.
  beforeFrames = [](platform::Engine& engine) { engine.Reachability().SetReachable(false); };
  Boot();
  EXPECT_TRUE(Game()->IsLoginNotNetWork());
  std::vector<bool> changes;
  GameAction<bool> onNet([&](bool isHaveNet) { changes.push_back(isHaveNet); });
  EventManager::ActionOnHaveNetChange.Add(onNet);

  harness->GetEngine().Reachability().SetReachable(true);
  harness->AdvanceSeconds(3);
  EXPECT_TRUE(changes.empty()) << "no game, no tracking";

  Game()->StartGame();
  harness->AdvanceSeconds(3);
  // Exactly one entry: the change is reported when the game starts tracking and is not repeated
  // during the following seconds.
  EXPECT_EQ(changes, std::vector<bool>{true});
  EXPECT_FALSE(Game()->IsLoginNotNetWork());
  harness->GetEngine().Reachability().SetReachable(false);
  harness->AdvanceFrames(2);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EventManager::ActionOnHaveNetChange.Remove(onNet);
}

TEST_F(GameManagerTest, SecondGameManagerDestroysItself) {
  Boot();
  GameManager* first = Game();
  platform::Engine& engine = harness->GetEngine();
  // The scene brings a second manager of its own. The first must survive the load and stay the
  // instance, and the newcomer must be gone two frames later.
  engine.Scenes().RegisterScene(
      "Later", [](platform::Scene& scene) { scene.CreateRoot("GameManager")->AddComponent<GameManager>(); });
  engine.Scenes().LoadScene("Later");
  harness->AdvanceFrames(2);
  EXPECT_EQ(Game(), first);
  EXPECT_EQ(engine.Scenes().FindObjectsOfType<GameManager>(true).size(), 1u);
}

// Callers reach the game's parts without the manager: they are the running
// manager's (not a duplicate's) and go with it.
TEST_F(GameManagerTest, ThePartsFoundWithoutTheManagerAreTheRunningOnesAndGoWithIt) {
  Boot();
  GameManager* first = Game();
  harness->GetEngine().Scenes().RegisterScene(
      "Later", [](platform::Scene& scene) { scene.CreateRoot("GameManager")->AddComponent<GameManager>(); });
  harness->GetEngine().Scenes().LoadScene("Later");
  harness->AdvanceFrames(2);
  ASSERT_EQ(Game(), first);
  ASSERT_NE(GameClock::Instance(), nullptr);
  // Addresses are compared, not values: the part has to hand out the very object the manager uses,
  // because an equal copy would drift apart from it.
  EXPECT_EQ(&GameClock::Instance()->GameTime, &first->GameTime);
  EXPECT_EQ(&RoomHost::Instance()->RoomManager(), &first->RoomManager());
  ASSERT_NE(GameBoot::Instance(), nullptr);
  EXPECT_TRUE(GameBoot::Instance()->IsInit());
  EXPECT_EQ(ControllerManager::Game(), first->GetControllerManager());
  EXPECT_NE(SavePoints::Instance(), nullptr);

  // Destroying the engine must clear each static instance pointer, or the next boot would find
  // parts of a dead game.
  harness.reset();
  EXPECT_EQ(GameClock::Instance(), nullptr);
  EXPECT_EQ(RoomHost::Instance(), nullptr);
  EXPECT_EQ(GameBoot::Instance(), nullptr);
  EXPECT_EQ(SavePoints::Instance(), nullptr);
  EXPECT_EQ(ControllerManager::Game(), nullptr);
  SavePoints::SavePoint("after the game");  // nothing to save, nothing breaks
}

// A singleton that no scene creates, so the first Instance() call has to make it, in contrast to
// the game's parts above, which are null when no game runs.
class Lonely : public SingletonMono<Lonely> {};

TEST_F(GameManagerTest, MissingSingletonIsCreatedAndSurvivesLoads) {
  Boot();
  platform::LogCapture log;
  Lonely* made = Lonely::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetNode()->Name(), "(singleton) Lonely");
  EXPECT_TRUE(log.Contains("is needed in the scene"));
  // Loading a scene normally drops the objects of the old one; getting the same pointer afterwards
  // shows that the created node outlives the load.
  harness->GetEngine().Scenes().LoadScene(GameScenes::kFirstScene);
  harness->AdvanceFrames(2);
  EXPECT_EQ(Lonely::Instance(), made);
}

}  // namespace

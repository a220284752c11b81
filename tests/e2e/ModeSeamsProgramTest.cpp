// Where one mode meets another, through the game program: a search game
// asked for while a match is being made, the network lost and the game sent
// to the background on the board between two versus rounds, a search retried
// without power, and the game killed right after it paid the player.
#include "GameProgramTest.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace e2e {
namespace {

// A start time that draws three robots for the versus scripts cut from
// versus_win (see VersusProgramTest), so that a final round follows the board.
constexpr const char* kFourActors = "--now 2027-01-10T12:04:00Z ";

int Seconds(const std::string& mmss) {
  return std::stoi(mmss.substr(0, 2)) * 60 + std::stoi(mmss.substr(3, 2));
}

class ModeSeamsProgramTest : public GameProgramTest {
 public:  // the payment cases' checks read the store through the fixture
  // The values one reading printed, in order ("text PATH = 01:59" -> "01:59").
  static std::vector<std::string> All(const ProgramRun& run, const std::string& action, const std::string& path) {
    std::vector<std::string> values;
    const std::string head = action + " " + path + " = ";
    for (size_t at = run.out.find(head); at != std::string::npos; at = run.out.find(head, at + 1)) {
      const size_t from = at + head.size();
      values.push_back(run.out.substr(from, run.out.find('\n', from) - from));
    }
    return values;
  }

  // How many times an analytics event was reported.
  int Events(const std::string& name) const {
    std::ifstream in(dir / "data" / "analytics" / "event_stats.jsonl");
    int count = 0;
    for (std::string line; std::getline(in, line);) {
      nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
      if (!entry.is_discarded() && entry.value("event", "") == name) ++count;
    }
    return count;
  }

  // A stored document as the store holds it now (after a kill: what survived it).
  nlohmann::json Stored(const std::string& key) const {
    platform::SqlitePreferenceStore store(dir / "data" / platform::SqlitePreferenceStore::kFileName);
    if (!store.IsOpen()) return nullptr;
    return nlohmann::json::parse(store.GetString(key, ""), nullptr, false);
  }

  // A first start that saves the profile, then `edit` on its stored profile.
  void PreparePlayer(const std::function<void(nlohmann::json&)>& edit) {
    ProgramRun boot = Game("--script " + Script("boot"));
    ASSERT_EQ(boot.status, 0) << boot.log;
    platform::SqlitePreferenceStore store(dir / "data" / platform::SqlitePreferenceStore::kFileName);
    ASSERT_TRUE(store.IsOpen());
    nlohmann::json profile = nlohmann::json::parse(store.GetString("PlayerInfoDataJson", ""), nullptr, false);
    ASSERT_TRUE(profile.is_object()) << "the first start saved the profile";
    edit(profile);
    store.SetString("PlayerInfoDataJson", profile.dump());
    ASSERT_TRUE(store.Flush());
  }

  // A script of tests/e2e/scripts up to and including its first action
  // equal to `last`, then the system's kill.
  fs::path CutAndKill(const std::string& name, const nlohmann::json& last) {
    std::ifstream in(Script(name));
    nlohmann::json cut = nlohmann::json::array();
    bool found = false;
    for (const nlohmann::json& action : nlohmann::json::parse(in)) {
      cut.push_back(action);
      if (action == last) {
        found = true;
        break;
      }
    }
    EXPECT_TRUE(found) << name << " has no " << last.dump();
    cut.push_back({{"kill", true}});
    const fs::path file = dir / (name + "_killed.json");
    std::ofstream(file) << cut.dump();
    return file;
  }
};

// Before: the search game made a second room beside the match being made;
// the versus round replaced it mid-play with its power spent, or its loading
// view started the versus round a second time (a board reading 回合：2/2).
TEST_F(ModeSeamsProgramTest, ASearchGameIsRefusedWhileAMatchIsBeingMade) {
  ProgramRun run = Game(kFourActors + std::string("--script ") + Script("search_while_matching"));
  ASSERT_EQ(run.status, 0) << run.log;
  ExpectInOrder(run, {"visible **/UIRankView/groupMatching = true",
                      "text **/PopupBoxTipUI/**/lblText = 当前正在匹配中···",
                      "visible **/UIOpearLoadingView = false", "text **/UIMainView/**/lblPower = 5",
                      "visible **/UIBattleView/**/groupSearch = false",
                      "text **/UIRoundEndView/**/lblRound = 回合：1/2"});
  EXPECT_EQ(Events("Game_PVP_Enter"), 1) << "the first round started once";
  EXPECT_EQ(run.log.find(" error "), std::string::npos) << run.log;
  EXPECT_TRUE(IsPng("versus_after_refused_search"));
}

// Before: the network lost on the board was charged to round 2: its clock
// ran offline, and the return took the board's seconds and the round's again.
TEST_F(ModeSeamsProgramTest, ANetworkLostOnTheBoardCostsRoundTwoOnlyItsOwnSecondsOffline) {
  ProgramRun run = Game(kFourActors + std::string("--script ") + Script("versus_board_offline"));
  ASSERT_EQ(run.status, 0) << run.log;
  ASSERT_EQ(run.Reading("visible", "**/UIBattleView/**/UIPlayerItem4"), "true") << "four actors at this start";
  const std::vector<std::string> clock = All(run, "text", "**/UIBattleView/**/lblBattleTime");
  ASSERT_EQ(clock.size(), 3u) << run.out;
  EXPECT_EQ(clock[0], clock[1]) << "round 2 stands while the network is gone";
  // 11 s offline in the round and 3 s after: the board's 24 s are not taken.
  EXPECT_GE(Seconds(clock[2]), Seconds(clock[0]) - 16) << clock[0] << " then " << clock[2];
  EXPECT_LE(Seconds(clock[2]), Seconds(clock[0]) - 12) << clock[0] << " then " << clock[2];
  EXPECT_TRUE(IsPng("versus_round_two_offline"));
}

// Before: back from two and a half minutes in the background on the board
// (more than round 1 had left), round 1's clock ran out a second time and
// round 2's stood at 02:00 for good.
TEST_F(ModeSeamsProgramTest, BackFromTheBackgroundOnTheBoardRoundTwoRunsAndRoundOneIsScoredOnce) {
  ProgramRun run = Game(kFourActors + std::string("--script ") + Script("versus_board_away"));
  ASSERT_EQ(run.status, 0) << run.log;
  ASSERT_EQ(run.Reading("visible", "**/UIBattleView/**/UIPlayerItem4"), "true") << "four actors at this start";
  const std::vector<std::string> clock = All(run, "text", "**/UIBattleView/**/lblBattleTime");
  ASSERT_EQ(clock.size(), 2u) << run.out;
  const int ran = Seconds(clock[0]) - Seconds(clock[1]);
  EXPECT_GE(ran, 4) << clock[0] << " then " << clock[1];
  EXPECT_LE(ran, 6) << clock[0] << " then " << clock[1];
  EXPECT_GE(Seconds(clock[0]), 115) << "the time away went to no round";
  EXPECT_EQ(All(run, "text", "**/UIRoundEndView/**/lblRound"),
            (std::vector<std::string>{"回合：1/2", "回合：2/2"}));
  EXPECT_EQ(run.Reading("visible", "**/UIRoundEndView"), "false") << "one board for round 1";
  EXPECT_EQ(Events("Game_PVP_Enter"), 2);
}

// Before: the retry from the search game's end view played with 0 power, as
// often as it was pressed.
TEST_F(ModeSeamsProgramTest, ASearchRetryWithoutPowerOpensThePowerBoxAndRetriesOnceAPointIsIn) {
  PreparePlayer([](nlohmann::json& profile) { profile["dicPlayerPackge"]["0"] = 1; });
  if (HasFatalFailure()) return;
  ProgramRun run = Game("--script " + Script("search_retry_no_power"));
  ASSERT_EQ(run.status, 0) << run.log;
  ExpectInOrder(run, {"text **/UIMainView/**/lblPower = 1", "visible **/UISearchLevelEndView = true",
                      "visible **/UIAddPowerView = true", "text **/UIAddPowerView/**/lblTitle = 您的体力不足",
                      "visible **/UISearchLevelEndView = true",  // no free game behind the box
                      "visible **/UIAddPowerView = true",        // nor at the second press
                      "visible **/UISearchLevelEndView = false",
                      "visible **/UIBattleView/**/groupSearch = true"});
  // The video's point paid for the retry.
  EXPECT_EQ(Profile(run)["dicPlayerPackge"]["0"], 0);
  EXPECT_TRUE(IsPng("search_retry_power_box"));
}

// Killed by the system right after the game paid the player, each payment is
// on disk. Before: all of it came from the next save point (a released room,
// the background), so the kill undid it.
TEST_F(ModeSeamsProgramTest, WhatThePlayerIsPaidOutlivesAKillRightAfterThePayment) {
  struct Case {
    const char* what;
    const char* script;
    nlohmann::json last;      // the script's action after which the system kills the game
    const char* arguments;    // besides the script
    std::function<void(ModeSeamsProgramTest&)> prepare;
    std::function<void(const ProgramRun&, const nlohmann::json& profile, ModeSeamsProgramTest&)> check;
  };
  const std::vector<Case> cases{
      {"a won versus match, on its result screen", "versus_win",
       {{"text", "**/UIMatchEndView/**/lblAllScore"}}, kFourActors, nullptr,
       [](const ProgramRun& run, const nlohmann::json& profile, ModeSeamsProgramTest&) {
         const std::string total = run.Reading("text", "**/UIMatchEndView/**/lblAllScore").value_or("?");
         EXPECT_EQ(profile["WinCount"], 1);
         EXPECT_EQ(std::to_string(profile["CumulativeScore"].get<int>()), total);
       }},
      {"a won search game, on its end view", "search_won",
       {{"text", "**/UISearchLevelEndView/**/lblDes"}}, "",
       [](ModeSeamsProgramTest& test) {
         test.PreparePlayer([](nlohmann::json& profile) { profile["dicPlayerPackge"]["3"] = 20; });
       },
       [](const ProgramRun&, const nlohmann::json& profile, ModeSeamsProgramTest& test) {
         EXPECT_EQ(profile["dicPlayerPackge"]["1"], 1060) << "the win's 60 gold";
         EXPECT_GT(test.Stored("StoryController")["dicChapterDifficultExp"].value("1", 0), 0)
             << "and its experience";
       }},
      {"a purchase with gold, its boxes still up", "shop_gold", {{"text", "**/UIShopView/**/lblGold"}}, "",
       nullptr,
       [](const ProgramRun&, const nlohmann::json& profile, ModeSeamsProgramTest& test) {
         EXPECT_EQ(profile["dicPlayerPackge"]["1"], 400);
         EXPECT_EQ(profile["dicPlayerPackge"]["2"], 2);
         EXPECT_EQ(profile["dicPlayerPackge"]["3"], 5);
         EXPECT_EQ(test.Stored("ShopController")["dicBuyCount"].size(), 1u);
       }},
      {"a sign-in claim, its box still up", "sign_in_claim", {{"text", "**/PopupBoxYesUI/**/lblInfo"}}, "",
       nullptr,
       [](const ProgramRun&, const nlohmann::json& profile, ModeSeamsProgramTest& test) {
         EXPECT_EQ(profile["dicPlayerPackge"]["1"], 1200) << "day 1's 200 gold";
         EXPECT_EQ(test.Stored("SevenDayController")["listSevenDayGet"], nlohmann::json::array({1}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir / "data");
    if (c.prepare) c.prepare(*this);
    if (HasFatalFailure()) return;
    ProgramRun run = Game(c.arguments + std::string("--script ") + CutAndKill(c.script, c.last).string());
    EXPECT_EQ(run.status, 128 + SIGKILL) << run.log;
    const nlohmann::json profile = Stored("PlayerInfoDataJson");
    ASSERT_TRUE(profile.is_object()) << run.out;
    c.check(run, profile, *this);
    // The time away after the kill counts from the payment: power that came
    // back before it is in the saved power clock and comes back only once.
    platform::SqlitePreferenceStore store(dir / "data" / platform::SqlitePreferenceStore::kFileName);
    EXPECT_FALSE(store.GetString("OfflineTime", "").empty());
  }
}

}  // namespace
}  // namespace e2e

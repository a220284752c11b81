// Rewarded videos, analytics and remote settings through the game program:
// a chapter game whose level-end gold is doubled by a video, with the
// analytics sinks read back, and boots against a local settings server that
// answers well, without this version, with garbage or never.
#include "GameProgramTest.h"
#include "TestHttpServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace e2e {
namespace {

const std::string kUsageKey = "0123456789abcdef0123c0de";
const std::string kRemoteKey = "fedcba9876543210fedcbeef";

class ServicesProgramTest : public GameProgramTest {
 protected:
  // A settings file with the keys and, when given, the remote settings address.
  fs::path WriteSettings(const std::string& remoteAddress = "", bool videosReady = true) {
    nlohmann::json settings = {{"usageStatsKey", kUsageKey},
                               {"eventStatsKey", "ABCDEFGHIJ0123456789"},
                               {"advertisingKey", "0a1b2c3d"},
                               {"remoteSettingsAddress", remoteAddress},
                               {"remoteSettingsAllowLoopbackHttp", !remoteAddress.empty()},
                               {"rewardedVideosAvailable", videosReady}};
    fs::path file = dir / "settings.json";
    std::ofstream(file) << settings.dump(2);
    return file;
  }

  // One sink's events, "name" or "name=value", in the order written.
  std::vector<std::string> Sink(const char* file) const {
    std::vector<std::string> events;
    std::ifstream in(dir / "data" / "analytics" / file);
    for (std::string line; std::getline(in, line);) {
      nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
      if (entry.is_discarded()) return {"<not JSON: " + line + ">"};
      const std::string value = entry["value"];
      events.push_back(entry["event"].get<std::string>() + (value.empty() ? "" : "=" + value));
    }
    return events;
  }
};

// Chapter game 101 from a fresh profile: a tip item, the win, then the
// level-end video: its overlay counts down with no way out, shows the close
// button once the reward is in, and the gold it pays is twice the game's 100.
TEST_F(ServicesProgramTest, ALevelEndVideoDoublesTheChapterGamesGoldAndTheAnalyticsLogHoldsTheGame) {
  ProgramRun run = Game("--settings " + WriteSettings().string() + " --script " + Script("level_end_video"));
  ASSERT_EQ(run.status, 0) << run.log;
  ExpectInOrder(run, {
                         "text **/UIMainView/**/lblGold = 1000", "visible **/UILevelEndView = true",
                         "visible **/UIAdOverlay = true", "visible **/UIAdOverlay/btnAdClose = false",
                         "text **/UIAdOverlay/**/lblCountdown = 15 秒后可领取奖励",
                         "visible **/UIAdOverlay/btnAdClose = true",
                         "text **/UIAdOverlay/**/lblCountdown = 奖励已到账", "visible **/UIAdOverlay = false",
                         "visible **/UILevelEndView/**/btnVideo = false",  // one video per level end
                         "visible Canvas/UIRoot/UIMainView = true",
                         "text **/UIMainView/**/lblGold = 1300",  // 1000 + the win's 100 + the video's 200
                     });
  nlohmann::json profile = Profile(run);
  EXPECT_EQ(profile["dicPlayerPackge"]["1"], 1300) << profile;
  EXPECT_EQ(profile["dicPlayerPackge"]["3"], 3) << "one of the four tips used";
  for (const char* shot : {"ad_countdown", "ad_rewarded", "level_end_after_video"})
    EXPECT_TRUE(IsPng(shot)) << shot;

  const std::vector<std::string> game = {
      "GameStart",
      "Game_Story_Jump",  // the opening dialogue skipped
      "Game_Story_Enter=101",
      "Item_Prompt_Num=101",
      "Game_Story_Success=101",
      "AD_LevelEndVideo_click",
      "AD_LevelEndVideo_success",
      "AD_LevelEndVideo_fail",  // the close after the reward, which takes nothing back
  };
  EXPECT_EQ(Sink("event_stats.jsonl"), game);
  std::vector<std::string> usage = {"InitTallySDK=****c0de"};
  usage.insert(usage.end(), game.begin(), game.end());
  EXPECT_EQ(Sink("usage_stats.jsonl"), usage);
  std::vector<std::string> social;
  for (const std::string& event : game) social.push_back(event.substr(0, event.find('=')));
  EXPECT_EQ(Sink("social_stats.jsonl"), social) << "the social network hears names alone";

  std::ifstream file(dir / "data" / "game.log");
  const std::string log(std::istreambuf_iterator<char>(file), {});
  for (const std::string& secret :
       {kUsageKey, std::string("ABCDEFGHIJ0123456789"), std::string("0a1b2c3d")}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << "a key in the log";
    EXPECT_EQ(run.log.find(secret), std::string::npos) << "a key on standard error";
  }
}

// Time is up: the resurrection view's video gives one pocket watch to use.
TEST_F(ServicesProgramTest, AResurrectionVideoGivesOnePocketWatch) {
  ProgramRun run = Game("--play-level 101 --settings " + WriteSettings().string() + " --script " +
                        Script("resurrection_video"));
  ASSERT_EQ(run.status, 0) << run.log;
  ExpectInOrder(run,
                {"visible **/UIResurrectionView = true", "visible **/UIResurrectionView/**/btnUse = false",
                 "visible **/UIAdOverlay = true", "visible **/UIAdOverlay/btnAdClose = true",
                 "visible **/UIAdOverlay = false", "text **/UIResurrectionView/**/lblNum = 库存：1",
                 "visible **/UIResurrectionView/**/btnUse = true"});
  std::vector<std::string> events = Sink("event_stats.jsonl");
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
            (std::vector<std::string>{"AD_GetClock_click", "AD_GetClock_success", "AD_GetClock_fail"}));
}

// With no video ready the player is told so, and the request is still reported.
TEST_F(ServicesProgramTest, WithNoVideoReadyTheLevelEndSaysSoAndPaysNothing) {
  ProgramRun run = Game("--play-level 101 --settings " + WriteSettings("", false).string() + " --script " +
                        Script("remote_settings"));
  ASSERT_EQ(run.status, 0) << run.log;
  EXPECT_EQ(run.Reading("visible", "**/UIAdOverlay") == "true", false);
  EXPECT_EQ(run.Reading("text", "**/PopupBoxTipUI/**/lblText"), "网络不佳，请稍后再试！");
  std::vector<std::string> events = Sink("event_stats.jsonl");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), "AD_LevelEndVideo_click");
}

// The remote documents decide for the running version only; anything else
// boots on the defaults: videos on, the built-in usage key. The boot waits for
// the documents (2 real seconds at most), and headless frames run far faster
// than real time, so the script waits for the battle by its view, not a time.
TEST_F(ServicesProgramTest, TheGameBootsOnTheRemoteSettingsForItsVersionAndOnTheDefaultsOtherwise) {
  const std::string version = GAME_VERSION;
  auto ad = [](const std::string& forVersion) {
    return R"({"DicAdConfigs": {")" + forVersion +
           R"(": {"IsOpenInsertAd": false, "OpenInsertAdNum": 0, "IsOpenRewardAd": false}}})";
  };
  auto key = [](const std::string& forVersion) {
    return R"({"DicCloudKeyConfigs": {")" + forVersion + R"(": {"IsChangeCloud": true, "TallyKey": ")" +
           kRemoteKey + R"("}}})";
  };
  struct Case {
    const char* name;
    std::optional<std::string> adAnswer, keyAnswer;  // nothing: never answers
    bool videos;
    const char* keyTail;  // empty: not checked
  };
  using Server = platform::TestHttpServer;
  const std::vector<Case> cases = {
      {"this version", Server::Response(200, ad(version)), Server::Response(200, key(version)), false,
       "beef"},
      {"another version", Server::Response(200, ad("0.0.0-old")), Server::Response(200, key("0.0.0-old")),
       true, "c0de"},
      {"garbage", Server::Response(200, "{\"DicAdConfigs\": [tru"), Server::Response(200, "<html>"), true,
       "c0de"},
      {"never answers", std::nullopt, std::nullopt, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Server server([&c](const std::string& path) -> std::optional<std::string> {
      if (path == "/cfg/GameConfig") return c.adAnswer;
      if (path == "/cfg/CloudKeyConfig") return c.keyAnswer;
      return Server::Response(404, "");
    });
    fs::remove_all(dir / "data");
    const auto start = std::chrono::steady_clock::now();
    ProgramRun run = Game("--play-level 101 --settings " + WriteSettings(server.Url("/cfg/")).string() +
                          " --script " + Script("remote_settings"));
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_GE(server.RequestCount(), 2) << "both documents asked for";
    EXPECT_EQ(run.Reading("visible", "**/UILevelEndView"), "true");
    std::vector<std::string> events = Sink("event_stats.jsonl");
    const bool clicked = std::find(events.begin(), events.end(), "AD_LevelEndVideo_click") != events.end();
    EXPECT_EQ(clicked, c.videos);
    EXPECT_EQ(run.Reading("visible", "**/UIAdOverlay") == "true", c.videos);
    if (*c.keyTail) {
      std::vector<std::string> usage = Sink("usage_stats.jsonl");
      ASSERT_FALSE(usage.empty());
      EXPECT_EQ(usage.front(), std::string("InitTallySDK=****") + c.keyTail);
    }
    EXPECT_EQ(run.log.find(server.Url("/cfg/")), std::string::npos)
        << "the address is logged by its host alone";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  }
}

}  // namespace
}  // namespace e2e

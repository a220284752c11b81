// Network faults through the game program: a time service that refuses,
// hangs, fails, answers garbage or a time far in the past or the future must
// leave the game as the device clock would (the season clock on the ranking
// page, a versus match), and the device's network switching off and on every
// second during a versus round must end the round as a steady network does.
#include "GameProgramTest.h"
#include "TestHttpServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <optional>
#include <string>
#include <vector>

namespace e2e {
namespace {

constexpr const char* kNow = "--now 2027-01-10T10:00:00 ";

class NetworkFaultProgramTest : public GameProgramTest {
 protected:
  // Each run a new player: a round left by quitting is a defeat, whose
  // cool-down would refuse the next run's search.
  ProgramRun NewPlayer(const std::string& arguments) {
    fs::remove_all(dir / "data");
    return Game(arguments);
  }

  fs::path TimeServiceSettings(const std::string& address) {
    fs::path file = dir / "settings.json";
    std::ofstream(file) << nlohmann::json{{"timeServiceAddress", address}}.dump();
    return file;
  }

  // The lines a run printed, without the screenshots' and the log's.
  static std::vector<std::string> Readings(const ProgramRun& run) {
    std::vector<std::string> lines;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("text ", 0) == 0 || line.rfind("visible ", 0) == 0 || line.rfind("pref ", 0) == 0)
        lines.push_back(line);
    return lines;
  }

  // The season clock "hh:mm:ss" within `slack` seconds of the expected one;
  // then taken as the expected one. (A service that hangs answers in real
  // time, seconds of which are many game seconds headless.)
  static void ExpectSameSeasonClock(std::vector<std::string>& readings, const std::vector<std::string>& expected,
                                    int slack) {
    const std::string head = "text **/UIRankView/**/lblRefreshRewardTime = ";
    auto seconds = [&](const std::vector<std::string>& lines) -> std::optional<int> {
      for (const std::string& line : lines) {
        int h = 0, m = 0, sec = 0;
        if (line.rfind(head, 0) == 0 && std::sscanf(line.c_str() + head.size(), "%d:%d:%d", &h, &m, &sec) == 3)
          return h * 3600 + m * 60 + sec;
      }
      return std::nullopt;
    };
    std::optional<int> got = seconds(readings), want = seconds(expected);
    ASSERT_TRUE(got && want) << "no season clock";
    EXPECT_LE(std::abs(*got - *want), slack);
    for (size_t i = 0; i < readings.size() && i < expected.size(); ++i)
      if (readings[i].rfind(head, 0) == 0) readings[i] = expected[i];
  }

  static int Warnings(const ProgramRun& run, const std::string& about) {
    int count = 0;
    for (size_t at = run.log.find(about); at != std::string::npos; at = run.log.find(about, at + 1)) ++count;
    return count;
  }
};

// The script waits 15 game minutes on the main view first; a service that
// never answers is given an hour and 3 s of wall-clock time, so that its
// request has timed out (2 s of wall-clock time) before the page is read.
TEST_F(NetworkFaultProgramTest, ATimeServiceThatFailsInAnyWayLeavesTheGameAsTheDeviceClockWould) {
  std::ifstream in(Script("time_service"));
  nlohmann::json longer = nlohmann::json::parse(in);
  // The request's time-out runs on the wall clock, which an hour of headless
  // game time may not reach: the script also sleeps past it.
  for (size_t i = 0; i < longer.size(); ++i)
    if (longer[i].value("wait", 0.0) == 900) {
      longer[i]["wait"] = 3600;
      longer.insert(longer.begin() + static_cast<std::ptrdiff_t>(i) + 1, nlohmann::json{{"sleep", 3}});
      break;
    }
  const fs::path patient = dir / "time_service_hour.json";
  std::ofstream(patient) << longer.dump();

  struct Case {
    const char* name;
    platform::TestHttpServer::Handler answer;  // unset: nothing listens
    bool slow = false;
  };
  auto body = [](const char* text) {
    return [text](const std::string&) { return platform::TestHttpServer::Response(200, text); };
  };
  const std::vector<Case> cases{
      {"refusing", nullptr},
      {"hanging", [](const std::string&) { return std::optional<std::string>(); }, true},
      {"failing", [](const std::string&) { return platform::TestHttpServer::Response(503, "busy"); }},
      {"garbage", body("<html>soon</html>")},
      {"empty", body("")},
      {"far past", body("t=-62135596800000")},  // year 1
      {"far future", body("t=1e30")},
      {"year 2300", body("t=10413792000000")},
  };
  std::map<bool, std::vector<std::string>> expected;
  for (bool slow : {false, true}) {
    ProgramRun steady = NewPlayer(kNow + std::string("--script ") + (slow ? patient.string() : Script("time_service")));
    ASSERT_EQ(steady.status, 0) << steady.log;
    ASSERT_EQ(steady.Reading("visible", "**/UIBattleView"), "true") << steady.out;
    expected[slow] = Readings(steady);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<platform::TestHttpServer> server;
    std::string address = "http://127.0.0.1:" + std::to_string(platform::ClosedPort()) + "/time";
    if (c.answer) {
      server.emplace(c.answer);
      address = server->Url("/time");
    }
    ProgramRun run = NewPlayer(kNow + std::string("--settings ") + TimeServiceSettings(address).string() +
                          " --script " + (c.slow ? patient.string() : Script("time_service")));
    ASSERT_EQ(run.status, 0) << run.log;
    std::vector<std::string> readings = Readings(run);
    // Frames go on while the request is out and the device clock follows
    // them (a first request also loads libcurl), so a failure that comes back
    // later on a busy machine reads a second or so later; a hanging service
    // takes its whole time-out.
    ExpectSameSeasonClock(readings, expected[c.slow], c.slow ? 60 : 5);
    EXPECT_EQ(readings, expected[c.slow]) << run.out;
    EXPECT_GE(Warnings(run, "the device clock answers"), 1) << run.log;
  }
}

// Before: a body that was not a time answered nothing, and the offline check
// waiting for it never ran, so the season clock read "00:00"; a time in year
// 1 read as a season of "24855天".
TEST_F(NetworkFaultProgramTest, AGoodTimeServiceAnswerSetsTheSeasonClock) {
  platform::TestHttpServer server(
      [](const std::string&) { return platform::TestHttpServer::Response(200, "t=1798000000000"); });
  ProgramRun run = Game(kNow + std::string("--settings ") + TimeServiceSettings(server.Url("/time")).string() +
                        " --script " + Script("time_service"));
  ASSERT_EQ(run.status, 0) << run.log;
  EXPECT_EQ(run.Reading("text", "**/UIRankView/**/lblRefreshRewardTime"), "4天") << run.out;
  EXPECT_GE(server.RequestCount(), 1);
}

TEST_F(NetworkFaultProgramTest, NetworkFlappingEverySecondDuringAVersusRoundEndsItAsASteadyNetworkDoes) {
  std::ifstream in(Script("versus_net_flapping"));
  nlohmann::json flapping = nlohmann::json::parse(in);
  nlohmann::json steady = nlohmann::json::array();
  int switches = 0;
  for (const nlohmann::json& action : flapping)
    if (action.contains("net")) ++switches;
    else steady.push_back(action);
  ASSERT_EQ(switches, 40);

  ProgramRun reference = NewPlayer(kNow + std::string("--script ") + WriteScript(steady.dump()).string());
  ASSERT_EQ(reference.status, 0) << reference.log;
  ProgramRun run = NewPlayer(kNow + std::string("--script ") + Script("versus_net_flapping"));
  ASSERT_EQ(run.status, 0) << run.log;
  EXPECT_EQ(Readings(run), Readings(reference)) << run.out;
  EXPECT_EQ(run.Reading("visible", "**/UIBattleView"), "true") << run.out;
  EXPECT_EQ(run.log.find(" error "), std::string::npos) << run.log;
  EXPECT_TRUE(IsPng("versus_net_flapping"));
}

}  // namespace
}  // namespace e2e

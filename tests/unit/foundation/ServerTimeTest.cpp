#include "SpineFixture.h"

#include "TestHttpServer.h"

#include <chrono>
#include <optional>
#include <thread>

namespace {

struct Answer {
  bool ok = false;
  platform::DateTime time;
};

class ServerTimeTest : public SpineFixture {
 protected:
  GameTool::ServerTimeCallback Record() {
    return [this](bool ok, platform::DateTime time) {
      ++answers;
      last = Answer{ok, time};
    };
  }
  // Frames until the query is over (the answer comes through the HTTP worker in real time).
  void RunUntilIdle() {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    do {
      engine->RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (GameTool::isGetServerTiming && std::chrono::steady_clock::now() < give_up);
    engine->RunFrame();
  }

  int answers = 0;
  std::optional<Answer> last;
};

TEST_F(ServerTimeTest, GoodAnswerIsTheServerTime) {
  platform::TestHttpServer server([](const std::string&) {
    return platform::TestHttpServer::Response(200, "t=1709269200000");  // 2024-03-01 05:00 UTC
  });
  SetTimeService(server.Url("/time"));
  GameTool::GetServetTime(Record());
  EXPECT_TRUE(GameTool::isGetServerTiming);
  RunUntilIdle();
  ASSERT_EQ(answers, 1);
  EXPECT_TRUE(last->ok);
  EXPECT_EQ(last->time.ToGeneralString(), "2024/3/1 13:00:00");
}

TEST_F(ServerTimeTest, FailureAnswersWithTheDeviceClock) {
  platform::TestHttpServer server(
      [](const std::string&) { return platform::TestHttpServer::Response(500, "x"); });
  for (const std::string& url :
       {server.Url("/time"), "http://127.0.0.1:" + std::to_string(platform::ClosedPort())}) {
    answers = 0;
    SetTimeService(url);
    GameTool::GetServetTime(Record());
    RunUntilIdle();
    ASSERT_EQ(answers, 1) << url;
    EXPECT_FALSE(last->ok);
    EXPECT_EQ(last->time, platform::DateTime::Now()) << url;  // the fixed device clock: 20:00 local
  }
}

// A body that is not a time, or a time off the game's calendar, answers like
// a failure: before, it answered nothing, and the offline check waiting for it
// never ran (no time away, no season clock).
TEST_F(ServerTimeTest, BodyThatIsNotATimeAnswersWithTheDeviceClockAndFreesTheNextQuery) {
  std::string body;
  platform::TestHttpServer server(
      [&body](const std::string&) { return platform::TestHttpServer::Response(200, body); });
  SetTimeService(server.Url("/time"));
  for (const char* bad : {"t=soon", "", "t=-62135596800000", "t=1e30"}) {
    body = bad;
    answers = 0;
    platform::LogCapture log;
    GameTool::GetServetTime(Record());
    RunUntilIdle();
    ASSERT_EQ(answers, 1) << bad;
    EXPECT_FALSE(last->ok) << bad;
    EXPECT_EQ(last->time, platform::DateTime::Now()) << bad;
    EXPECT_FALSE(GameTool::isGetServerTiming);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "not a time")) << bad;
  }
  body = "t=1709269200000";
  GameTool::GetServetTime(Record());
  RunUntilIdle();
  EXPECT_TRUE(last->ok);
}

// Asked while a query runs (the offline check on resume while the periodic
// ping hangs), a query shares that one's answer: before, it was dropped.
TEST_F(ServerTimeTest, OverlappingQueryWaitsForTheRunningOnesAnswer) {
  platform::TestHttpServer server(
      [](const std::string&) { return platform::TestHttpServer::Response(200, "t=1709269200000"); });
  SetTimeService(server.Url("/time"));
  std::optional<Answer> second;
  GameTool::GetServetTime(Record());
  GameTool::GetServetTime([&](bool ok, platform::DateTime time) { second = Answer{ok, time}; });
  RunUntilIdle();
  for (int i = 0; i < 5; ++i) engine->RunFrame();
  EXPECT_EQ(answers, 1);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->ok);
  EXPECT_EQ(second->time, last->time);
  EXPECT_EQ(server.RequestCount(), 1);
}

TEST_F(ServerTimeTest, EmptyAddressLetsTheDeviceClockAnswerAsReachable) {
  GameTool::GetServetTime(Record());
  ASSERT_EQ(answers, 1);
  EXPECT_TRUE(last->ok);
  EXPECT_EQ(last->time, platform::DateTime::Now());
  EXPECT_FALSE(GameTool::isGetServerTiming);
}

TEST_F(ServerTimeTest, QueryCutOffWithItsEngineDoesNotBlockLaterOnes) {
  platform::TestHttpServer server([](const std::string&) { return std::optional<std::string>(); });  // silent
  SetTimeService(server.Url("/time"));
  GameTool::GetServetTime(Record());
  engine->RunFrame();
  ASSERT_TRUE(GameTool::isGetServerTiming);
  engine.reset();
  EXPECT_FALSE(GameTool::isGetServerTiming);
  EXPECT_EQ(answers, 0);
}

}  // namespace

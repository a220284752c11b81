// SDKManager.LogEvent through the three wrappers to their local sinks, the
// usage key's choice, and the sinks' files.
#include "ServicesFixture.h"
#include "services/EventStatsSDK.h"
#include "services/SocialStatsSDK.h"
#include "services/UsageStatsSDK.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

class AnalyticsTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // The process ID keeps test processes running side by side out of each other's folder. A
    // folder left by an earlier process with the same ID is removed first.
    dir = fs::temp_directory_path() / ("analytics_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
  }
  void TearDown() override {
    // The base fixture is taken down first and the folder removed last.
    ServicesFixture::TearDown();
    fs::remove_all(dir);
  }

  // Tests that look at files pass dir; the others leave the data folder unset and read the sinks'
  // recent lines.
  static SDKSettings Settings(fs::path data = {}) {
    SDKSettings settings;
    settings.dataDirectory = std::move(data);
    settings.usageStatsKey = "0123456789abcdef0123abcd";
    settings.eventStatsKey = "ABCDEFGHIJ0123456789";
    return settings;
  }

  // These accessors follow pointers without checking them, so they are for use after
  // SDKManager::Init.
  static const LocalTallyActivity& Usage() { return *UsageStatsSDK::Existing()->Activity(); }
  static const JsonLinesSink& Social() { return SocialStatsSDK::Instance()->Sdk()->Sink(); }
  static const JsonLinesSink& Stats() { return EventStatsSDK::Instance()->Sdk()->Sink(); }

  // SetUp does not create it. A test can therefore take its absence as proof that nothing was
  // written, and a sink has to make the folders it needs.
  fs::path dir;
};

TEST_F(AnalyticsTest, EveryEventReachesAllThreeAndOnlyTheSocialOneLosesItsValue) {
  SDKManager::Init(Settings());
  SDKManager::LogEvent("GameStart", "");
  SDKManager::LogEvent("Game_Story_Enter", "101");
  SDKManager::LogEvent("Item_Clock_Num", "pvp_2001");
  // A line reads name=value, or just the name when there is no value. Starting the usage
  // statistics is itself recorded, with all but the last four characters of the key masked.
  EXPECT_EQ(Events(Usage().Sink()),
            (Lines{"InitTallySDK=****abcd", "GameStart", "Game_Story_Enter=101", "Item_Clock_Num=pvp_2001"}))
      << "with the default remote settings the built-in key starts the usage statistics";
  EXPECT_EQ(Events(Stats()), (Lines{"GameStart", "Game_Story_Enter=101", "Item_Clock_Num=pvp_2001"}));
  EXPECT_EQ(Events(Social()), (Lines{"GameStart", "Game_Story_Enter", "Item_Clock_Num"}));
  EXPECT_EQ(SocialStatsSDK::Instance()->Sdk()->Activations(), 1);
  const LocalEventStats::Options& built = EventStatsSDK::Instance()->Sdk()->GetOptions();
  EXPECT_TRUE(built.crashReporting && built.logging && built.messaging);
  EXPECT_EQ(built.logLevel, LocalEventStats::LogLevel::Verbose);
}

TEST_F(AnalyticsTest, TheUsageStatisticsWaitForTheRemoteKeyAndTakeItWhenItIsSwitchedOn) {
  SDKSettings settings = Settings();
  // An address that is never fetched in this test: the documents are handed in below.
  settings.remoteSettingsAddress = "https://settings.invalid/cfg/";
  SDKManager::Init(settings);
  SDKManager::LogEvent("GameStart", "");
  EXPECT_TRUE(Usage().Sink().RecentLines().empty()) << "nothing before the key is known";
  EXPECT_EQ(Events(Stats()), Lines{"GameStart"});

  // Stands for a finished download. The settings are looked up under the engine's version, and
  // IsChangeCloud lets TallyKey replace the built-in key, hence the ending 9876 and not abcd.
  ChannelManager::getInstance().OnCloudKeyConfigDownloaded(
      true, R"({"DicCloudKeyConfigs": {")" + platform::Engine::Version() +
                R"(": {"IsChangeCloud": true, "TallyKey": "ffffffffffffffffffff9876"}}})");
  SDKManager::LogEvent("UI_Shop_Click", "");
  // GameStart was logged before the key arrived, so it was held back and then delivered after the
  // start, in its original order.
  EXPECT_EQ(Events(Usage().Sink()), (Lines{"InitTallySDK=****9876", "GameStart", "UI_Shop_Click"}));
}

TEST_F(AnalyticsTest, WithoutAKeyTheUsageStatisticsStayOffAndTheOthersGoOn) {
  SDKSettings settings = Settings();
  settings.usageStatsKey.clear();
  platform::LogCapture log;
  SDKManager::Init(settings);
  SDKManager::LogEvent("GameStart", "");
  SDKManager::LogEvent("UI_Story_Click", "");
  EXPECT_FALSE(UsageStatsSDK::Existing()->IsInit());
  EXPECT_TRUE(Usage().Sink().RecentLines().empty());
  EXPECT_EQ(Events(Stats()), (Lines{"GameStart", "UI_Story_Click"}));
  int said = 0;
  // Each line that names the wrapper adds one. Two events were logged, so a message per event
  // would give 2.
  for (const auto& line : log.Lines()) said += line.text.find("UsageStatsSDK") != std::string::npos;
  EXPECT_EQ(said, 1) << "said once, not per event";
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(AnalyticsTest, AFailingHostCallIsLoggedAndTheGameGoesOn) {
  // Asking for the instance directly, without SDKManager::Init, leaves the wrapper with no
  // activity to call. Both calls below fail, and each has to end in a logged error, not an
  // exception.
  UsageStatsSDK* usage = UsageStatsSDK::Instance();  // no host activity behind it
  platform::LogCapture log;
  usage->InitSdk(CloudKeyConfig{}, "0123456789abcdef0123abcd");
  usage->LogEvent("GameStart", "");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "InitTallySDK failed"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "TallyEvent(GameStart) failed"));
}

TEST_F(AnalyticsTest, SinksAppendJsonLinesToTheirFilesInTheDataFolder) {
  SDKManager::Init(Settings(dir));
  SDKManager::LogEvent("Game_Story_Success", "101");
  for (const char* file : {"usage_stats.jsonl", "event_stats.jsonl", "social_stats.jsonl"}) {
    SCOPED_TRACE(file);
    std::ifstream in(dir / "analytics" / file);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    // Only the last line is checked, since the usage file also holds the line for its own start.
    nlohmann::json entry = nlohmann::json::parse(last);
    EXPECT_EQ(entry["event"], "Game_Story_Success");
    EXPECT_EQ(entry["value"], std::string(file) == "social_stats.jsonl" ? "" : "101");
    EXPECT_EQ(entry["time"].get<std::string>().size(), 24u) << entry["time"];  // 2026-12-25T11:43:24.120Z
  }
  // Searches the whole file for the first 16 characters of the key. The masked form shows only the
  // last four, so it does not match.
  std::ifstream usage(dir / "analytics" / "usage_stats.jsonl");
  std::string text(std::istreambuf_iterator<char>(usage), {});
  EXPECT_EQ(text.find("0123456789abcdef"), std::string::npos) << "the key never reaches a file";
}

TEST_F(AnalyticsTest, ASinkRotatesBeforeAFileWouldPassItsLimit) {
  const fs::path file = dir / "rotating.jsonl";
  {
    // Three lines take 192 bytes and a fourth would make 256, so event 3 moves 0 to 2 into the
    // older file and starts a new one. The file then holds 3 and 4, 128 bytes.
    JsonLinesSink sink(file, 200);
    for (int i = 0; i < 5; ++i) sink.Append("Event", std::to_string(i));  // 64 bytes a line
  }
  // Event 5 brings the file to 192 bytes and event 6 rotates it, replacing the older file's 0 to 2
  // with 3 to 5. A sink that counted from zero after reopening would put 6 in the same file and
  // pass the limit.
  JsonLinesSink reopened(file, 200);  // carries on from the file's size
  reopened.Append("Event", "5");
  reopened.Append("Event", "6");
  auto read = [](const fs::path& path) {
    Lines values;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) values.push_back(nlohmann::json::parse(line)["value"]);
    return values;
  };
  fs::path older = file;
  // += extends the file name itself, where / would name an entry in a folder.
  older += ".1";
  EXPECT_EQ(read(older), (Lines{"3", "4", "5"}));
  EXPECT_EQ(read(file), (Lines{"6"}));
  EXPECT_LE(fs::file_size(older), 200u);
  // Quotes are escaped and a byte that is not valid UTF-8 becomes the replacement character; the
  // JSON library's default is to throw on such a byte.
  EXPECT_EQ(JsonLinesSink::Line("t", "名字\"", "\xff"), R"({"time":"t","event":"名字\"","value":"�"})");
}

// A second engine in the same process (another game run) starts its own services.
TEST_F(AnalyticsTest, EachEngineStartsItsOwnServicesOnce) {
  SDKManager::Init(Settings());
  EXPECT_TRUE(SDKManager::IsInit());
  SDKManager::Init(Settings(dir));  // refused: this engine has them already
  SDKManager::LogEvent("GameStart", "");
  // Only the second call named a data folder, so a folder here would mean that its settings had
  // been taken.
  EXPECT_FALSE(fs::exists(dir / "analytics"));

  // Calls the base versions by name to swap the engine, leaving this fixture's folder alone.
  ServicesFixture::TearDown();
  ServicesFixture::SetUp();
  EXPECT_FALSE(SDKManager::IsInit());
  SDKManager::Init(Settings(dir));
  SDKManager::LogEvent("GameStart", "");
  // The new sink starts empty: the first engine's GameStart is not in it.
  EXPECT_EQ(Events(Stats()), Lines{"GameStart"});
  EXPECT_TRUE(fs::exists(dir / "analytics" / "event_stats.jsonl"));
}

}  // namespace

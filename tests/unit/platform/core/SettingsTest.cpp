/*
 * Loads settings from small JSON files and checks which values survive, which fall back to
 * defaults and what is logged. The fixture gives a test its own folder, Write puts a text there,
 * and Load reads it back. A LogCapture opened before the load tells an ordinary absence, which
 * logs a plain line, from damage, which logs a warning.
 */
#include "platform/core/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"

namespace platform {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's own name is part of the folder name, so two tests running side by side in
    // separate processes do not overwrite each other's settings.json.
    dir_ = std::filesystem::temp_directory_path() /
           ("settings_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path Write(const std::string& text) {
    auto path = dir_ / "settings.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a caller can load it. A second call in the same test replaces the first text.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static void ExpectDefaults(const Settings& settings) {
    EXPECT_EQ(settings.TimeServiceAddress(), "");
    EXPECT_EQ(settings.RemoteSettingsAddress(), "");
    EXPECT_EQ(settings.UsageStatsKey(), "");
    EXPECT_EQ(settings.EventStatsKey(), "");
    EXPECT_EQ(settings.SocialStatsKey(), "");
    EXPECT_EQ(settings.AdvertisingKey(), "");
    EXPECT_TRUE(settings.RewardedVideosAvailable());
  }

  std::filesystem::path dir_;
};

TEST_F(SettingsTest, MissingFileGivesDefaultsAndAPlainLine) {
  LogCapture capture;
  Settings settings;
  EXPECT_FALSE(settings.Load(dir_ / "absent.json"));
  ExpectDefaults(settings);
  EXPECT_TRUE(capture.Contains(LogLevel::Plain, "absent.json"));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
}

TEST_F(SettingsTest, DamagedFilesFallBackToDefaultsWithAWarning) {
  const char* damaged[] = {"{\"timeServiceAddress\": \"http://127.0.0.1:1/\"", "[1, 2]", "", "\xff\xfe{}"};
  for (const char* text : damaged) {
    // A fresh capture per text starts the warning count at zero, so the check below means one
    // warning for this text alone.
    LogCapture capture;
    Settings settings;
    // Fills a field first: a failed load that merely left the object untouched would keep "left
    // over" and fail ExpectDefaults.
    settings.LoadText(R"({"advertisingKey": "left over"})", "earlier");
    EXPECT_FALSE(settings.Load(Write(text))) << text;
    ExpectDefaults(settings);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1) << text;
  }
  LogCapture capture;
  Settings settings;
  EXPECT_FALSE(settings.Load(dir_));  // a folder, not a file
  ExpectDefaults(settings);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
}

TEST_F(SettingsTest, PartialFileKeepsDefaultsForWhatIsMissingOrMistyped) {
  LogCapture capture;
  Settings settings;
  ASSERT_TRUE(settings.Load(Write(R"({
    "timeServiceAddress": "http://127.0.0.1:8080/time",
    "eventStatsKey": 12345,
    "rewardedVideosAvailable": "no",
    "usageStatsKey": "0123456789abcdef01234567",
    "netRetries": 5,
    "bigNumber": 5000000000,
    "debugOverlay": true
  })")));
  EXPECT_EQ(settings.TimeServiceAddress(), "http://127.0.0.1:8080/time");
  EXPECT_EQ(settings.UsageStatsKey(), "0123456789abcdef01234567");
  EXPECT_EQ(settings.EventStatsKey(), "");
  EXPECT_TRUE(settings.RewardedVideosAvailable());
  // A value of the wrong type costs only its own key: the load still succeeds, the neighbours are
  // kept, and the warning names the key.
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "eventStatsKey"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "rewardedVideosAvailable"));

  EXPECT_EQ(settings.GetInt("netRetries", 3), 5);
  EXPECT_EQ(settings.GetInt("absent", 3), 3);
  // 5000000000 is above 2147483647, the largest 32-bit int, so the fallback 3 comes back instead
  // of a truncated number.
  EXPECT_EQ(settings.GetInt("bigNumber", 3), 3);
  EXPECT_EQ(settings.GetInt("timeServiceAddress", 3), 3);
  EXPECT_TRUE(settings.GetBool("debugOverlay", false));
  // The stored 5 is not converted to true here, nor to the text "5" on the next line; a getter of
  // another type answers its fallback.
  EXPECT_FALSE(settings.GetBool("netRetries", false));
  EXPECT_EQ(settings.GetString("netRetries", "x"), "x");
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "bigNumber"));
}

TEST_F(SettingsTest, ShippedDefaultTextLoadsToTheDefaults) {
  LogCapture capture;
  Settings settings;
  ASSERT_TRUE(settings.Load(Write(Settings::DefaultText())));
  ExpectDefaults(settings);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace platform

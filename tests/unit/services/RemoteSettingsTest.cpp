// Remote settings: reading the two documents, which addresses are fetched,
// and downloads from a local HTTP server that answers well, badly or never.
#include "ServicesFixture.h"
#include "TestHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace {

const std::string kVersion = platform::Engine::Version();

std::string AdDocument(const std::string& version, bool rewardAd) {
  return R"({"DicAdConfigs": {")" + version +
         R"(": {"IsOpenInsertAd": true, "OpenInsertAdNum": 3, "IsOpenRewardAd": )" +
         (rewardAd ? "true" : "false") + "}}}";
}

TEST(RemoteSettingsDocuments, OnlyAWholeWellShapedDocumentIsRead) {
  struct Case {
    const char* name;
    std::string text;
    bool read;
  };
  const std::vector<Case> cases = {
      {"two versions", R"({"DicAdConfigs": {"1.0.0": {"IsOpenRewardAd": false}, "1.1.0": {}}})", true},
      {"no versions", R"({"DicAdConfigs": {}})", true},
      {"garbage", "<html>503</html>", false},
      {"not an object", "[1, 2]", false},
      {"the other document", R"({"DicCloudKeyConfigs": {}})", false},
      {"a member of the wrong type", R"({"DicAdConfigs": {"1.0.0": {"IsOpenRewardAd": "no"}}})", false},
      {"an entry that is no object", R"({"DicAdConfigs": {"1.0.0": true}})", false},
      {"a count too large", R"({"DicAdConfigs": {"1.0.0": {"OpenInsertAdNum": 99999999999}}})", false},
      {"cut short", R"({"DicAdConfigs": {"1.0.0": {"IsOpenRewardAd": fal)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChannelManager::ReadAdConfigData(c.text).has_value(), c.read);
  }
  auto data = ChannelManager::ReadAdConfigData(cases[0].text);
  EXPECT_FALSE(data->DicAdConfigs.at("1.0.0").IsOpenRewardAd);
  EXPECT_TRUE(data->DicAdConfigs.at("1.1.0").IsOpenRewardAd) << "an absent member keeps its default";
  EXPECT_FALSE(
      ChannelManager::ReadCloudKeyConfigData(R"({"DicCloudKeyConfigs": {"1.0.0": {"TallyKey": 7}}})"));
}

TEST(RemoteSettingsDocuments, OnlyHttpsIsFetchedAndAddressesAreShownByTheirHostAlone) {
  struct Case {
    const char* address;
    bool loopbackAllowed;
    bool fetched;
  };
  for (const Case& c : std::vector<Case>{{"https://cfg.example.org/game/", false, true},
                                         {"http://cfg.example.org/game/", false, false},
                                         {"http://cfg.example.org/game/", true, false},
                                         {"http://127.0.0.1:8080/", false, false},
                                         {"http://127.0.0.1:8080/", true, true},
                                         {"http://127.0.0.1.example.org/", true, false},
                                         {"ftp://cfg.example.org/", true, false},
                                         {"https://", false, false}}) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(ChannelManager::IsFetchable(c.address, c.loopbackAllowed), c.fetched);
  }
  EXPECT_EQ(ChannelManager::Redacted("https://user:secret@cfg.example.org/k/abc123?token=x"),
            "https://cfg.example.org/…");
}

TEST(RemoteSettingsDocuments, WithoutADownloadTheDefaultsApply) {
  ChannelManager channel;
  channel.Configure(
      {.baseAddress = "", .builtInTallyKey = "built-in", .allowLoopbackHttp = false, .version = {}});
  EXPECT_TRUE(channel.GetCurVersionAdConfig().IsOpenRewardAd);
  EXPECT_FALSE(channel.GetCurVersionCloudKeyConfig().IsChangeCloud);
  EXPECT_EQ(channel.GetCurVersionCloudKeyConfig().TallyKey, "built-in");
  EXPECT_FALSE(channel.DownLoadConfig()) << "no address, nothing fetched";
}

class RemoteDownloadTest : public ServicesFixture {
 protected:
  // Starts the download from `server` and runs frames until both documents are settled.
  ChannelManager& Download(const platform::TestHttpServer& server) {
    ChannelManager& channel = ChannelManager::getInstance();
    channel.Configure({.baseAddress = server.Url("/cfg/"),
                       .builtInTallyKey = "built-in",
                       .allowLoopbackHttp = true,
                       .version = {}});
    EXPECT_TRUE(channel.DownLoadConfig([this] { keySettled = true; }));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    while (channel.IsDownloading() && std::chrono::steady_clock::now() < deadline) {
      game->AdvanceFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(channel.IsDownloading());
    EXPECT_TRUE(keySettled);
    return channel;
  }

  bool keySettled = false;
};

TEST_F(RemoteDownloadTest, DocumentsForTheRunningVersionReplaceTheDefaults) {
  platform::TestHttpServer server([](const std::string& path) -> std::optional<std::string> {
    if (path == "/cfg/GameConfig")
      return platform::TestHttpServer::Response(200, AdDocument(kVersion, false));
    if (path == "/cfg/CloudKeyConfig")
      return platform::TestHttpServer::Response(200,
                                                R"({"DicCloudKeyConfigs": {")" + kVersion +
                                                    R"(": {"IsChangeCloud": true, "TallyKey": "remote"}}})");
    return platform::TestHttpServer::Response(404, "");
  });
  ChannelManager& channel = Download(server);
  EXPECT_FALSE(channel.GetCurVersionAdConfig().IsOpenRewardAd);
  EXPECT_EQ(channel.GetCurVersionAdConfig().OpenInsertAdNum, 3);
  EXPECT_TRUE(channel.GetCurVersionCloudKeyConfig().IsChangeCloud);
  EXPECT_EQ(channel.GetCurVersionCloudKeyConfig().TallyKey, "remote");
  EXPECT_TRUE(channel.GetADConfig("0.0.1").IsOpenRewardAd) << "other versions keep the defaults";
}

// Every answer that is not a document for this version leaves the defaults.
TEST_F(RemoteDownloadTest, AnythingButAGoodDocumentLeavesTheDefaults) {
  struct Case {
    const char* name;
    std::optional<std::string> answer;  // nothing: the server never answers
  };
  const std::vector<Case> cases = {
      {"another version only", platform::TestHttpServer::Response(200, AdDocument("0.0.1", false))},
      {"garbage", platform::TestHttpServer::Response(200, "<html>upstream error</html>")},
      {"not found", platform::TestHttpServer::Response(404, AdDocument(kVersion, false))},
      {"oversized",
       platform::TestHttpServer::Response(200, AdDocument(kVersion, false) + std::string(70 * 1024, ' '))},
      {"never answers", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChannelManager::Release();
    keySettled = false;
    platform::TestHttpServer server([&c](const std::string&) { return c.answer; });
    const auto start = std::chrono::steady_clock::now();
    ChannelManager& channel = Download(server);
    EXPECT_TRUE(channel.GetCurVersionAdConfig().IsOpenRewardAd);
    EXPECT_FALSE(channel.GetCurVersionCloudKeyConfig().IsChangeCloud);
    EXPECT_EQ(channel.GetCurVersionCloudKeyConfig().TallyKey, "built-in");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4)) << "the time-out is 2 s";
  }
}

}  // namespace

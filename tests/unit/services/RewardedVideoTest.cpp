// SDKManager.ShowVideo over a scripted ad-mediation SDK: what is reported,
// what is paid, and which request a video's notifications reach.
#include "ServicesFixture.h"
#include "foundation/EventManager.h"
#include "foundation/EventNames.h"
#include "services/AdMediationSDK.h"
#include "services/EventStatsSDK.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An SDK whose videos do only what the test says.
class ScriptedSdk : public IAdMediationSdk {
 public:
  void Init(const std::string&) override {}
  void OnApplicationPause(bool isPause) override { pauses.push_back(isPause); }
  void LoadInterstitial() override { ++interstitials; }
  bool IsRewardedVideoAvailable() const override { return available; }
  void ShowRewardedVideo(const std::string& placementName) override { shown.push_back(placementName); }
  RewardedVideoNotifications& RewardedVideo() override { return video; }

  bool available = true;
  std::vector<std::string> shown;
  std::vector<bool> pauses;
  int interstitials = 0;
  RewardedVideoNotifications video;
};

class RewardedVideoTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    auto owned = std::make_unique<ScriptedSdk>();
    sdk = owned.get();
    SDKManager::Init(SDKSettings{}, std::move(owned));
  }

  std::vector<std::string> Reported() { return Events(EventStatsSDK::Instance()->Sdk()->Sink()); }
  std::string Tip() { return game->ReadText("**/PopupBoxTipUI/**/lblText").value_or(""); }

  ScriptedSdk* sdk = nullptr;
};

TEST_F(RewardedVideoTest, SwitchedOffForThisVersionNothingHappensNotEvenTheClick) {
  ChannelManager::getInstance().OnAdConfigDownloaded(
      true, R"({"DicAdConfigs": {")" + platform::Engine::Version() + R"(": {"IsOpenRewardAd": false}}})");
  int paid = 0;
  SDKManager::ShowVideo(ADTrigger::AddPower, [&] { ++paid; });
  game->AdvanceSeconds(0.5);
  EXPECT_TRUE(Reported().empty());
  EXPECT_TRUE(sdk->shown.empty());
  EXPECT_EQ(Tip(), "");
  EXPECT_EQ(paid, 0);
}

TEST_F(RewardedVideoTest, NoVideoReadyReportsTheClickAndShowsTheTip) {
  sdk->available = false;
  int paid = 0;
  SDKManager::ShowVideo(ADTrigger::GetClock, [&] { ++paid; });
  game->AdvanceSeconds(0.5);
  EXPECT_EQ(Reported(), std::vector<std::string>{"AD_GetClock_click"});
  EXPECT_TRUE(sdk->shown.empty());
  EXPECT_EQ(Tip(), "网络不佳，请稍后再试！");
  EXPECT_EQ(paid, 0);
}

// What one video's notifications pay and report, request by request.
TEST_F(RewardedVideoTest, NotificationsPayOnlyTheRewardAndOnlyOnce) {
  struct Case {
    const char* name;
    std::vector<const char*> notifications;
    int paid;
    std::vector<std::string> reported;
  };
  const std::vector<Case> cases = {
      {"reward then close",
       {"opened", "started", "ended", "rewarded", "closed"},
       1,
       {"AD_LevelEndVideo_click", "AD_LevelEndVideo_success", "AD_LevelEndVideo_fail"}},
      {"reward told twice",
       {"rewarded", "rewarded", "closed"},
       1,
       {"AD_LevelEndVideo_click", "AD_LevelEndVideo_success", "AD_LevelEndVideo_fail"}},
      {"closed before the reward",
       {"opened", "started", "clicked", "closed"},
       0,
       {"AD_LevelEndVideo_click", "AD_LevelEndVideo_fail"}},
      {"failed show", {"failed"}, 0, {"AD_LevelEndVideo_click", "AD_LevelEndVideo_fail"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = Reported().size();
    int paid = 0;
    SDKManager::ShowVideoByName("LevelEndVideo", [&] { ++paid; });
    ASSERT_EQ(sdk->shown.back(), "LevelEndVideo");
    for (const std::string step : c.notifications) {
      if (step == "opened") sdk->video.onAdOpened.Invoke();
      if (step == "started") sdk->video.onAdStarted.Invoke();
      if (step == "ended") sdk->video.onAdEnded.Invoke();
      if (step == "clicked") sdk->video.onAdClicked.Invoke();
      if (step == "rewarded") sdk->video.onAdRewarded.Invoke("LevelEndVideo");
      if (step == "closed") sdk->video.onAdClosed.Invoke();
      if (step == "failed") sdk->video.onAdShowFailed.Invoke("no fill");
    }
    EXPECT_EQ(paid, c.paid);
    std::vector<std::string> reported = Reported();
    EXPECT_EQ(std::vector<std::string>(reported.begin() + before, reported.end()), c.reported);
  }
}

TEST_F(RewardedVideoTest, ASecondRequestWhileOneShowsDropsTheFirst) {
  int clocks = 0, gold = 0;
  SDKManager::ShowVideo(ADTrigger::GetClock, [&] { ++clocks; });
  SDKManager::ShowVideo(ADTrigger::LevelEndVideo, [&] { ++gold; });
  EXPECT_EQ(sdk->video.onAdRewarded.Count(), 1u) << "only the current request listens";
  sdk->video.onAdRewarded.Invoke("GetClock");
  sdk->video.onAdClosed.Invoke();
  EXPECT_EQ(clocks, 0);
  EXPECT_EQ(gold, 1);
  EXPECT_EQ(Reported(), (std::vector<std::string>{"AD_GetClock_click", "AD_LevelEndVideo_click",
                                                  "AD_LevelEndVideo_success", "AD_LevelEndVideo_fail"}));
}

TEST_F(RewardedVideoTest, TheSdkHearsPausesAndLoadsInterstitialsEveryThirtySeconds) {
  EventManager::Call(EventNames::APPLICATION_PAUSE, true);
  EventManager::Call(EventNames::APPLICATION_PAUSE, false);
  EXPECT_EQ(sdk->pauses, (std::vector<bool>{true, false}));
  game->AdvanceSeconds(61);
  EXPECT_EQ(sdk->interstitials, 3);  // at 0, 30 and 60 s
  SDKManager::ShowVideoByName("NoSuchTrigger", [] {});
  EXPECT_TRUE(sdk->shown.empty());
}

}  // namespace

// The local rewarded-video provider: its overlay, countdown, close button,
// notifications and the loading pause after each video.
#include "ServicesFixture.h"
#include "services/local/LocalAdMediation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LocalAdMediationTest : public ServicesFixture {
 protected:
  void Make(LocalAdMediation::Options options) {
    sdk = std::make_unique<LocalAdMediation>(options);
    RewardedVideoNotifications& video = sdk->RewardedVideo();
    video.onAdOpened.Add([this] { heard.push_back("opened"); });
    video.onAdStarted.Add([this] { heard.push_back("started"); });
    video.onAdEnded.Add([this] { heard.push_back("ended"); });
    video.onAdRewarded.Add(
        [this](const std::string& placement) { heard.push_back("rewarded:" + placement); });
    video.onAdClosed.Add([this] { heard.push_back("closed"); });
    video.onAdShowFailed.Add([this](const std::string&) { heard.push_back("failed"); });
    video.onAdClicked.Add([this] { heard.push_back("clicked"); });
    sdk->Init("0a1b2c3d");
  }

  void TearDown() override {
    sdk.reset();
    ServicesFixture::TearDown();
  }

  bool Visible(const char* path) { return game->IsVisible(path).value_or(false); }

  std::unique_ptr<LocalAdMediation> sdk;
  std::vector<std::string> heard;
};

TEST_F(LocalAdMediationTest, AVideoCountsDownThenRewardsAndClosesOnTheCloseButton) {
  Make({.available = true, .videoSeconds = 5, .loadingSeconds = 3});
  ASSERT_TRUE(sdk->IsRewardedVideoAvailable());
  sdk->ShowRewardedVideo("AddPower");
  game->AdvanceSeconds(0.5);
  EXPECT_TRUE(Visible("**/UIAdOverlay"));
  EXPECT_FALSE(Visible("**/UIAdOverlay/btnAdClose")) << "no way out before the reward";
  EXPECT_EQ(game->ReadText("**/UIAdOverlay/**/lblCountdown"), "5 秒后可领取奖励");
  EXPECT_EQ(heard, (std::vector<std::string>{"opened", "started"}));
  EXPECT_FALSE(sdk->IsRewardedVideoAvailable()) << "one video at a time";

  ASSERT_TRUE(game->Tap("**/UIAdOverlay/**/btnAdBody"));
  game->AdvanceSeconds(2);
  EXPECT_EQ(game->ReadText("**/UIAdOverlay/**/lblCountdown"), "3 秒后可领取奖励");
  game->Tap("**/UIAdOverlay/btnAdClose");  // hidden: the tap lands on the film's shade
  game->AdvanceSeconds(3);
  EXPECT_EQ(game->ReadText("**/UIAdOverlay/**/lblCountdown"), "奖励已到账");
  EXPECT_TRUE(Visible("**/UIAdOverlay/**/lblRewarded"));
  EXPECT_EQ(heard, (std::vector<std::string>{"opened", "started", "clicked", "ended", "rewarded:AddPower"}));

  ASSERT_TRUE(game->Tap("**/UIAdOverlay/btnAdClose"));
  game->AdvanceSeconds(0.5);
  EXPECT_FALSE(Visible("**/UIAdOverlay"));
  EXPECT_EQ(heard.back(), "closed");
  EXPECT_FALSE(sdk->IsRewardedVideoAvailable()) << "the next video is loading";
  game->AdvanceSeconds(3);
  EXPECT_TRUE(sdk->IsRewardedVideoAvailable());

  // The next video starts its countdown afresh, without the close button.
  sdk->ShowRewardedVideo("GetClock");
  game->AdvanceSeconds(0.5);
  EXPECT_FALSE(Visible("**/UIAdOverlay/btnAdClose"));
  EXPECT_FALSE(Visible("**/UIAdOverlay/**/lblRewarded"));
  EXPECT_EQ(game->ReadText("**/UIAdOverlay/**/lblCountdown"), "5 秒后可领取奖励");
}

TEST_F(LocalAdMediationTest, TheCountdownStandsStillWhileTheGameIsAway) {
  Make({.available = true, .videoSeconds = 5, .loadingSeconds = 0});
  sdk->ShowRewardedVideo("GetClock");
  game->AdvanceSeconds(1.5);
  sdk->OnApplicationPause(true);
  game->AdvanceSeconds(30);
  sdk->OnApplicationPause(false);
  EXPECT_EQ(game->ReadText("**/UIAdOverlay/**/lblCountdown"), "4 秒后可领取奖励");
  game->AdvanceSeconds(4);
  EXPECT_EQ(heard.back(), "rewarded:GetClock");
}

TEST_F(LocalAdMediationTest, AVideoThatCannotShowFailsWithoutAnOverlay) {
  Make({.available = false});
  EXPECT_FALSE(sdk->IsRewardedVideoAvailable());
  sdk->ShowRewardedVideo("AddPower");
  game->AdvanceSeconds(0.5);
  EXPECT_EQ(heard, std::vector<std::string>{"failed"});
  EXPECT_FALSE(Visible("**/UIAdOverlay"));

  heard.clear();
  Make({.available = true, .videoSeconds = 5});
  sdk->ShowRewardedVideo("AddPower");
  sdk->ShowRewardedVideo("GetClock");  // while the first one plays
  game->AdvanceSeconds(0.5);
  EXPECT_EQ(heard, (std::vector<std::string>{"failed", "opened", "started"}));
}

}  // namespace

// The battle clock: the countdown and its warning, time changes, time-up,
// and the wrong-tap gauge with its penalties alone and in versus.
#include "LevelFixture.h"

#include "battle/view/UIBattleView.h"
#include "foundation/EventManager.h"
#include "foundation/EventNames.h"
#include "foundation/GameTool.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using BattleClock = LevelFixture;

TEST_F(BattleClock, WrongTapsFillTheGaugeThatDrainsAndThePenaltyTakesThirtySeconds) {
  StartRound({9001});
  const int before = Battle()->GameTime;
  const std::string picture = HalfPath(9001, true);
  // Taps at 0 s, 1.5 s and 2.5 s; the gauge drains 3 a second from the first.
  ASSERT_TRUE(game->Tap(picture));
  EXPECT_FLOAT_EQ(Battle()->PenaltyValue, 20);
  // The gauge under the clock shows it, as a part of the 50 that is a penalty.
  auto* gauge = game->Find("**/UIBattleView/**/picSliderPenaltyValue")->GetComponent<platform::Image>();
  EXPECT_EQ(game->IsVisible("**/UIBattleView/**/picPenaltyBarBg"), true);
  EXPECT_FLOAT_EQ(gauge->fillAmount, 0.4f);
  game->AdvanceSeconds(1.05);
  EXPECT_FLOAT_EQ(Battle()->PenaltyValue, 17);
  EXPECT_FLOAT_EQ(gauge->fillAmount, 0.34f);
  game->AdvanceSeconds(0.4);
  ASSERT_TRUE(game->Tap(picture));
  EXPECT_FLOAT_EQ(Battle()->PenaltyValue, 37);
  game->AdvanceSeconds(0.55);
  EXPECT_FLOAT_EQ(Battle()->PenaltyValue, 34);
  game->AdvanceSeconds(0.4);
  ASSERT_TRUE(game->Tap(picture));  // 54: the penalty, and the gauge starts again
  EXPECT_FLOAT_EQ(Battle()->PenaltyValue, 0);
  EXPECT_EQ(game->IsVisible("**/UIBattleView/**/picPenaltyBarBg"), false) << "empty: hidden";
  game->AdvanceFrames(2);
  EXPECT_NEAR(Battle()->GameTime, before - 3 - 30, 1);
  EXPECT_EQ(game->ReadText("**/UIPenaltyItem/lblNum"), "-30");
  EXPECT_EQ(game->IsVisible("**/UIPenaltyItem"), true);
  EXPECT_EQ(SoundsPlayed("FindError"), 3);
  EXPECT_EQ(PoolManager::InUseCount("UIClickErrorItem"), 1) << "the earlier markers have gone back";
  EXPECT_EQ(PoolManager::IdleCount("UIClickErrorItem"), 0) << "and were used again";
  game->AdvanceSeconds(1.1);  // both kinds of item go back to their pools
  EXPECT_EQ(game->IsVisible("**/UIPenaltyItem"), false);
  EXPECT_EQ(PoolManager::InUseCount("UIClickErrorItem"), 0);
  EXPECT_EQ(PoolManager::IdleCount("UIPenaltyItem"), 1);
}

TEST_F(BattleClock, ATapWithinThreeTenthsOfASecondOfAWrongTapIsIgnored) {
  StartRound({9001});
  const std::string picture = HalfPath(9001, false);
  ASSERT_TRUE(game->Tap(picture));
  game->AdvanceSeconds(0.1);
  // Tap returns true here although the battle ignores the tap, so only the gauge and the sound
  // count can tell the two apart.
  ASSERT_TRUE(game->Tap(picture));
  EXPECT_FLOAT_EQ(Battle()->PenaltyValue, 20);
  // Now 0.4 s after the first wrong tap. The ignored tap did not count, and no full second has
  // passed, so the gauge goes from 20 to 40 with no drain in between.
  game->AdvanceSeconds(0.3);
  ASSERT_TRUE(game->Tap(picture));
  EXPECT_FLOAT_EQ(Battle()->PenaltyValue, 40);
  EXPECT_EQ(SoundsPlayed("FindError"), 2);
}

TEST_F(BattleClock, TheCountdownWarnsAtTwentySecondsTicksOncePerSecondAndEndsOnce) {
  StartRound({9001});
  CountOffers();
  Controller().BattleTimeChange(60, true);  // the countdown from the full minute
  game->AdvanceSeconds(10);
  EXPECT_EQ(Battle()->GameTime, 50);
  EXPECT_EQ(game->ReadText("**/UIBattleView/**/lblBattleTime"), "00:50");
  auto* label = game->Find("**/UIBattleView/**/lblBattleTime")->GetComponent<platform::Text>();
  EXPECT_EQ(label->color.g, 1) << "no warning yet";

  // 10 s and 30 s off the minute leave 20. The label's green channel tells the colours apart: 1
  // before the warning, below a half with it.
  game->AdvanceSeconds(30);  // 20 s left: the warning is on
  EXPECT_EQ(Battle()->GameTime, 20);
  EXPECT_LT(label->color.g, 0.5f);
  // Ticks may already have sounded on reaching 20 s, so the count so far is the base and only the
  // next three seconds are compared.
  const int ticks = SoundsPlayed("Tiktok");
  EXPECT_GE(ticks, 1);
  game->AdvanceSeconds(3);
  EXPECT_EQ(SoundsPlayed("Tiktok") - ticks, 3) << "one tick a second";

  // 17 s were left and 20 pass, so this also shows that the clock stops at 0 and does not go
  // negative.
  game->AdvanceSeconds(20);
  EXPECT_EQ(Battle()->GameTime, 0);
  EXPECT_EQ(offers, 1);
  game->AdvanceSeconds(2);
  EXPECT_EQ(offers, 1) << "time-up happens once";
}

TEST_F(BattleClock, TimeChangesStayWithinTheBudgetAndRespectThePause) {
  struct Case {
    const char* what;
    int start;
    bool paused;
    std::function<void(BattleManager&, BattleController&)> change;
    int left;
    int offers;
  };
  const Case cases[] = {
      {"add-time stops at the budget", 50, false,
       [](BattleManager&, BattleController& c) { c.BattleTimeChange(30, false); }, 60, 0},
      {"a penalty with 20 s left ends the time", 20, false,
       [](BattleManager&, BattleController& c) { c.BattleTimeChange(-30, false); }, 0, 1},
      {"40 s away from a running battle", 50, false,
       [](BattleManager& b, BattleController&) { b.OffLine(40); }, 10, 0},
      {"40 s away from a paused one", 50, true, [](BattleManager& b, BattleController&) { b.OffLine(40); },
       50, 0},
      {"a change after the end is ignored", 50, false,
       [this](BattleManager&, BattleController& c) {
         Room().SetIsBattleEnd(true);
         c.BattleTimeChange(-10, false);
       },
       50, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartRound({9001});
    CountOffers();
    Controller().BattleTimeChange(c.start, true);
    Battle()->OnBattlePause(c.paused);
    c.change(*Battle(), Controller());
    EXPECT_EQ(Battle()->GameTime, c.left);
    EXPECT_EQ(game->ReadText("**/UIBattleView/**/lblBattleTime"), GameTool::TimeToString(c.left))
        << "the clock shows the time left at once";
    EXPECT_EQ(offers, c.offers);
    game->AdvanceSeconds(1.5);
    if (c.paused) {
      EXPECT_EQ(Battle()->GameTime, c.left) << "the paused clock stands";
    }
    GameManager::Instance()->BattleRelease(false, false);
    game->AdvanceFrames(2);
  }
}

// A box the player must answer stops a round played alone while it is open;
// one that opens over the pause box leaves the round paused when it closes,
// and a versus round goes on under it.
TEST_F(BattleClock, ABoxThatAsksThePlayerStopsTheClockOfARoundAloneWhileItIsOpen) {
  auto box = [](bool shown) { EventManager::Call(EventNames::OnPopupBoxShow, shown); };
  StartRound({9001});
  game->AdvanceSeconds(3);  // past the first network check
  Controller().BattleTimeChange(60, true);
  box(true);
  game->AdvanceSeconds(5);
  EXPECT_EQ(Battle()->GameTime, 60) << "the clock stands under the box";
  box(false);
  game->AdvanceSeconds(2);
  EXPECT_EQ(Battle()->GameTime, 58) << "and runs once it is answered";

  Battle()->OnBattlePause(true);  // the pause box
  box(true);
  box(false);
  game->AdvanceSeconds(2);
  EXPECT_EQ(Battle()->GameTime, 58) << "the pause box's question leaves the round paused";
  Battle()->OnBattlePause(false);
  GameManager::Instance()->BattleRelease(false, false);
  game->AdvanceFrames(2);

  StartRound({9001});
  Room().BattleType = BattleType::PVP;
  Controller().SetBattleType(BattleType::PVP);
  Controller().BattleTimeChange(60, true);
  box(true);
  game->AdvanceSeconds(2);
  EXPECT_EQ(Battle()->GameTime, 58) << "versus goes on";
  box(false);
}

// The network's return resumes only the pause its loss made: a round alone
// that the player or a box paused stays paused until they are answered,
// whichever came first, and a round answered while offline waits for the
// network.
TEST_F(BattleClock, TheNetworksReturnResumesOnlyThePauseItsLossMade) {
  auto box = [](bool shown) { EventManager::Call(EventNames::OnPopupBoxShow, shown); };
  struct Case {
    const char* what;
    bool pauseFirst;  // the player's or the box's pause comes before the loss
    std::function<void(BattleManager&, bool)> hold;  // true: pause, false: answer
  };
  const Case cases[] = {
      {"the pause box, then the loss", true, [](BattleManager& b, bool on) { b.OnBattlePause(on); }},
      {"the loss, then the pause box", false, [](BattleManager& b, bool on) { b.OnBattlePause(on); }},
      {"a box that asks, then the loss", true, [&](BattleManager&, bool on) { box(on); }},
      {"the loss, then a box that asks", false, [&](BattleManager&, bool on) { box(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->SetNetwork(true);
    StartRound({9001});
    game->AdvanceSeconds(3);  // the network check has seen the network
    Controller().BattleTimeChange(60, true);
    if (c.pauseFirst) c.hold(*Battle(), true);
    game->SetNetwork(false);
    game->AdvanceSeconds(3);
    if (!c.pauseFirst) c.hold(*Battle(), true);
    EXPECT_EQ(Battle()->GameTime, 60) << "the clock stands offline";
    game->SetNetwork(true);
    game->AdvanceSeconds(3);
    EXPECT_EQ(Battle()->GameTime, 60) << "the network's return leaves the pause to its owner";
    c.hold(*Battle(), false);
    game->AdvanceSeconds(2);
    EXPECT_EQ(Battle()->GameTime, 58) << "and the answer resumes the round";
    GameManager::Instance()->BattleRelease(false, false);
    game->AdvanceFrames(2);
  }

  // Answered while offline, the round waits for the network.
  game->SetNetwork(true);
  StartRound({9001});
  game->AdvanceSeconds(3);
  Controller().BattleTimeChange(60, true);
  Battle()->OnBattlePause(true);
  game->SetNetwork(false);
  game->AdvanceSeconds(3);
  Battle()->OnBattlePause(false);
  game->AdvanceSeconds(3);
  EXPECT_EQ(Battle()->GameTime, 60) << "offline the clock stands";
  game->SetNetwork(true);
  game->AdvanceSeconds(4);
  EXPECT_LT(Battle()->GameTime, 60) << "and runs once the network is back";
}

TEST_F(BattleClock, InVersusTheSecondPenaltyCoversThePictureForFifteenSeconds) {
  StartRound({9001});
  // StartRound has already set the round up, so the battle type is changed afterwards in both the
  // room and the controller.
  Room().BattleType = BattleType::PVP;
  Controller().SetBattleType(BattleType::PVP);
  const int before = Battle()->GameTime;
  const std::string picture = HalfPath(9001, true);
  for (int penalty = 1; penalty <= 2; ++penalty) {
    for (int tap = 0; tap < 3; ++tap) {
      ASSERT_TRUE(game->Tap(picture));
      // 0.35 s is just longer than the 0.3 s in which a further tap is ignored, and short enough
      // for three taps to reach 60 before the gauge drains.
      game->AdvanceSeconds(0.35);
    }
    EXPECT_EQ(Battle()->PenaltyNum, penalty);
    if (penalty == 1) {
      EXPECT_EQ(game->ReadText("**/groupPenaltyMask/lblPenaltyTime"), "00:05");
      EXPECT_EQ(game->Tap(picture), true);
      EXPECT_FLOAT_EQ(Battle()->PenaltyValue, 0) << "the mask catches taps on the picture";
      // With the 0.35 s after the third tap this outlasts the five-second mask, so the next three
      // taps reach the picture again.
      game->AdvanceSeconds(5);
    }
  }
  EXPECT_EQ(game->IsVisible("**/UIBattleView/groupPenaltyMask"), true);
  EXPECT_EQ(game->ReadText("**/groupPenaltyMask/lblPenaltyTime"), "00:15");
  game->AdvanceSeconds(1);
  EXPECT_EQ(game->ReadText("**/groupPenaltyMask/lblPenaltyTime"), "00:14");
  // Some 8.1 s have passed: 1.05 for each set of taps, 5 under the first mask and 1 under the
  // second. A thirty-second penalty would fall far outside the margin.
  EXPECT_NEAR(Battle()->GameTime, before - 9, 1) << "a versus penalty leaves the clock alone";
  EXPECT_EQ(PoolManager::InUseCount("UIPenaltyItem"), 0);
  // 0.35 + 1 + 14.2 s is just over the fifteen seconds of the second mask.
  game->AdvanceSeconds(14.2);
  EXPECT_EQ(game->IsVisible("**/UIBattleView/groupPenaltyMask"), false);
}

TEST_F(BattleClock, InVersusTheWarningIsForThoseWhoAreNotLeading) {
  struct Case {
    BattleType battle;
    GameType game;
    int rank, left;
    bool on;
  };
  // The pairs sit on both sides of a limit: in versus, 60 s warns a player who is not first and 61
  // does not; alone in a find level the change is between 20 and 21. The search level already
  // warns at 30.
  const Case cases[] = {
      {BattleType::PVP, GameType::FindLevel, 1, 30, false},
      {BattleType::PVP, GameType::FindLevel, 2, 60, true},
      {BattleType::PVP, GameType::FindLevel, 3, 61, false},
      {BattleType::PVE, GameType::FindLevel, 1, 20, true},
      {BattleType::PVE, GameType::FindLevel, 1, 21, false},
      {BattleType::PVE, GameType::SearchLevel, 1, 30, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BattleManager::IsLowTime(c.battle, c.game, c.rank, c.left), c.on) << c.rank << " " << c.left;
}

// The round's result list keeps its start order until the round is scored, so
// the warning asks the player's card for the place the last find gave it.
TEST_F(BattleClock, InVersusTheWarningFollowsThePlaceTheLastFindGave) {
  StartRound({9001});
  Room().BattleType = BattleType::PVP;
  Controller().SetBattleType(BattleType::PVP);
  auto robot = std::make_shared<ActorBattleData>(std::make_shared<ActorInfo>(-1, "robot", "head"));
  Room().AddActorBattleData(robot);
  ASSERT_EQ(Room().GetSelfRank(), 1) << "the player heads the start-of-round list";
  // A missing picShanBg counts as no warning, so the lambda does not fail on its own.
  const auto warning = [this] { return game->IsVisible("**/UIBattleView/picShanBg").value_or(false); };
  robot->FindScore = 50;
  Room().ActorSort();
  // The time is set to 31 and then changed by -1 so that the warning is worked out anew at 30 s.
  // That is inside the versus limit of 60 but above the 20 of a find level played alone, so only
  // the versus rule can turn it on.
  Battle()->GameTime = 31;
  Battle()->AddGameTime(-1);
  EXPECT_TRUE(warning()) << "second with 30 s left";
  // 60 against the robot's 50 puts the player first after the sort, and the next time change must
  // take the warning away.
  Self().FindScore = 60;
  Room().ActorSort();
  Battle()->AddGameTime(-1);
  EXPECT_FALSE(warning()) << "leading with 29 s left";
}

}  // namespace

// The story find level's end view: first win and replay, the double-gold
// video, the loss with its retry, and the special clues.
#include "LevelEndFixture.h"

#include "battle/levelend/LevelEndController.h"
#include "battle/levelend/UILevelEndView.h"
#include "battle/levelend/UISpecialCluesItem.h"

namespace {

const char* kView = "**/UILevelEndView";

class LevelEndTest : public LevelEndFixture {
 protected:
  // Hands out the open view itself, for checks on fields such as listItem that a text or
  // visibility path cannot reach. The caller has to test it for null.
  UILevelEndView* View() { return UIManager::getInstance().GetView<UILevelEndView>(); }
};

// Plays the same game twice and compares the totals. Gold is measured against the count at the
// start, while the add-time item is checked as exactly 1, so the test relies on the player
// starting with none.
TEST_F(LevelEndTest, FirstWinPaysAndOffersTheVideoAReplayShowsTheReceivedGroupAndPaysNothing) {
  const int gold = Count(kGold);
  Win(101, 9001, 6);
  ASSERT_EQ(Room().GameResult, GameResult::Win);
  game->AdvanceSeconds(1.5);  // the counts roll up
  Shot("level_end_win");
  EXPECT_TRUE(Visible(kView));
  EXPECT_EQ(Text("**/UILevelEndView/**/lblDes"), "成功！");
  EXPECT_TRUE(Visible("**/groupReward"));
  EXPECT_FALSE(Visible("**/groupReceived"));
  EXPECT_TRUE(Visible("**/btnVideo"));
  EXPECT_TRUE(Visible("**/btnTrue"));
  EXPECT_FALSE(Visible("**/btnRestart"));
  EXPECT_FALSE(Visible("**/UILevelEndView/**/groupLose"));
  EXPECT_EQ(Text("**/groupReward/RewardItem1/lblName"), "金币");
  EXPECT_EQ(Text("**/groupReward/RewardItem1/image/lblNum"), "200");
  EXPECT_EQ(Text("**/groupReward/RewardItem2/lblName"), "加时钟");
  EXPECT_EQ(Text("**/groupReward/RewardItem2/image/lblNum"), "1");
  // The reward is already in the player's account here, before any button of the view has been
  // tapped. The buttons decide where to go next, not whether the win is paid.
  EXPECT_EQ(Count(kGold), gold + 200);
  EXPECT_EQ(Count(kAddTime), 1);
  EXPECT_EQ(SoundsPlayed("Success"), 1);
  EXPECT_TRUE(Logged("Game_Story_Success:101"));
  EXPECT_TRUE(player->IsChapterGameIdComplete(1, 101));

  // The first room has to be gone before the same game is started again, hence the check that no
  // current room is left.
  Tap("**/UILevelEndView/**/btnBack");
  EXPECT_EQ(RoomManager::Current(), nullptr);

  Win(101, 9001, 6);
  game->AdvanceSeconds(1.5);
  EXPECT_TRUE(Visible("**/groupReceived"));
  EXPECT_FALSE(Visible("**/groupReward"));
  EXPECT_FALSE(Visible("**/btnVideo"));
  // Still one reward in total: a replay that paid again would give gold + 400 and two items.
  EXPECT_EQ(Count(kGold), gold + 200);
  EXPECT_EQ(Count(kAddTime), 1);
}

TEST_F(LevelEndTest, TheVideoPaysTwiceTheRewardGoldOnceAndOnlyWhenWatched) {
  Win(101, 9001, 6);
  // Read after the win, so the 200 gold of the reward is already included and later differences
  // come from the video alone.
  const int gold = Count(kGold);
  // No video provider yet: a tip, nothing paid, the offer stays.
  Tap("**/btnVideo");
  EXPECT_EQ(Count(kGold), gold);
  EXPECT_TRUE(Visible("**/btnVideo"));

  std::vector<std::string> triggers;
  // The provider answers inside the tap itself, so the results can be checked without advancing
  // the game.
  services->OnShowVideo([&triggers](const std::string& trigger, std::function<void()> onRewarded) {
    triggers.push_back(trigger);
    onRewarded();
    onRewarded();  // a provider that reports the reward twice
  });
  Tap("**/btnVideo");
  EXPECT_EQ(triggers, std::vector<std::string>{"LevelEndVideo"});
  // Twice the reward's 200 gold is 400, on top of the 200 already paid. If the second report
  // counted as well, the difference would be 800.
  EXPECT_EQ(Count(kGold), gold + 400);
  EXPECT_FALSE(Visible("**/btnVideo"));
}

TEST_F(LevelEndTest, NoVideoIsOfferedForARewardWithoutGold) {
  Win(103, 9003, 2);
  game->AdvanceSeconds(1);
  // A visible reward group rules out a replay as the reason for the missing button: this is a
  // first win whose reward has no gold to double.
  EXPECT_TRUE(Visible("**/groupReward"));
  EXPECT_FALSE(Visible("**/btnVideo"));
}

TEST_F(LevelEndTest, GivingUpWithFiveOfSixFoundLosesAndOffersTheRetry) {
  const int gold = Count(kGold);
  StartGame(101, 9001);
  Find(5);
  RunOutOfTime();
  // Running out of time does not end the game yet. It opens the offer, btnQuit asks whether to
  // give up, and btnYes settles the loss.
  ASSERT_TRUE(Visible("**/UIResurrectionView"));
  Tap("**/btnQuit");
  Tap("**/btnYes");
  game->AdvanceSeconds(1);
  ASSERT_EQ(Room().GameResult, GameResult::Lose);
  Shot("level_end_lose");
  EXPECT_TRUE(Visible(kView));
  EXPECT_EQ(Text("**/UILevelEndView/**/lblDes"), "失败！");
  EXPECT_TRUE(Visible("**/UILevelEndView/**/groupLose"));
  EXPECT_TRUE(Visible("**/btnRestart"));
  EXPECT_FALSE(Visible("**/btnTrue"));
  EXPECT_FALSE(Visible("**/groupReward"));
  EXPECT_FALSE(Visible("**/btnVideo"));
  EXPECT_FALSE(Visible("**/GroupSpecialClues"));
  EXPECT_EQ(SoundsPlayed("Failed"), 1);
  EXPECT_TRUE(Logged("Game_Story_False:101"));
  EXPECT_EQ(Count(kGold), gold);
  EXPECT_FALSE(player->IsChapterGameIdComplete(1, 101));

  // The retry makes a new room of the same chapter game and level, and charges it.
  const int power = Count(kPower);
  Room().RoomId = 99;  // marks the lost room: a new one may take its address
  Tap("**/btnRestart");
  game->AdvanceSeconds(1);
  ASSERT_NE(RoomManager::Current(), nullptr);
  // The mark 99 is gone, so this is a newly made room and not the lost one kept in use.
  EXPECT_EQ(Room().RoomId, 1);
  EXPECT_EQ(Room().ChapterGameId, 101);
  EXPECT_EQ(Room().LevelIdArray, std::vector<int>{9001});
  // The power was counted after the loss, so the difference of one is the price of the retry
  // alone.
  EXPECT_EQ(Count(kPower), power - 1);
  EXPECT_FALSE(Visible(kView));
}

TEST_F(LevelEndTest, OnlyALoseThatCameCloseSaysItWasClose) {
  const std::string close = "别灰心，差一点就成功了，再尝试一次？";
  const std::string far = "运气稍微不佳，也许再来一次就能成功了？";
  struct Case {
    int found, total;
    std::vector<std::string> lines;
  };
  // The close line joins the list somewhere between 4 of 7 (about 0.57, too few) and 2 of 3 (about
  // 0.67, enough); 4 of 6 is the same share and gives the same answer. The far line is in every
  // list, after the close one. A total of 0 must give the far line too, without a division by
  // zero.
  for (const Case& c : std::vector<Case>{{1, 7, {far}},
                                         {4, 7, {far}},
                                         {5, 7, {close, far}},
                                         {2, 3, {close, far}},
                                         {4, 6, {close, far}},
                                         {0, 0, {far}}}) {
    SCOPED_TRACE(testing::Message() << c.found << " of " << c.total);
    EXPECT_EQ(LevelEndTools::LoseLines(c.found, c.total), c.lines);
  }

  // With 1 of 6 found the list holds a single line, so the label can be compared exactly. A close
  // loss would leave two possible texts.
  StartGame(101, 9001);
  Find(1);
  RunOutOfTime();
  Tap("**/btnQuit");
  Tap("**/btnYes");
  game->AdvanceSeconds(1);
  EXPECT_EQ(Text("**/UILevelEndView/**/lblLoseText"), far) << "1 of 6 found";
}

TEST_F(LevelEndTest, WithoutPowerTheRetryWaitsForTheNoPowerOffer) {
  StartGame(101, 9001);
  Find(2);
  // Ends the game directly, so the time-up offer and its give-up question do not have to be played
  // through.
  GameManager::Instance()->EndGame(true);
  game->AdvanceSeconds(1);
  ASSERT_TRUE(Visible(kView));
  // Taken after the loss, so that it is the retry that finds no power.
  player->CostRes(kPower, Count(kPower));
  std::function<void()> continuation;
  // Keeps the callback instead of running it, which lets the test look at the waiting state first
  // and choose when the power arrives.
  LevelEndTools::Hooks.ShowNoPowerTip.Set([&continuation](std::function<void()> callBack) {
    continuation = std::move(callBack);
  });
  Room().RoomId = 99;
  Tap("**/btnRestart");
  EXPECT_TRUE(Visible(kView));
  // The mark is still there: the lost room stays in place while the offer is open.
  EXPECT_EQ(Room().RoomId, 99);
  // Calling an empty std::function throws, so the test stops here if the hook was never reached.
  ASSERT_TRUE(continuation);

  player->AddRes(kPower, 1, false);  // the offer's video or purchase
  // Resumes the retry without a second tap on the button. By now one power is there to pay for it.
  continuation();
  game->AdvanceSeconds(1);
  EXPECT_FALSE(Visible(kView));
  ASSERT_NE(RoomManager::Current(), nullptr);
  EXPECT_EQ(Room().RoomId, 1);
}

TEST_F(LevelEndTest, NextAndBackReleaseTheRoomTheOneIntoTheClosingDialogueTheOtherHome) {
  struct Case {
    const char* button;
    const char* stageRun;
  };
  std::vector<std::string> saved;
  LevelEndTools::Hooks.SaveComplateChapterGameData.Set([&saved](int chapter, int gameId) {
    saved.push_back(std::to_string(chapter) + "/" + std::to_string(gameId));
  });
  std::string stage;
  // Both hooks just write down which stage ran, so neither the dialogue nor the main view has to
  // open in this test.
  GameManager::InstallHook(GameStage::ShowOperaBack,
                           [&stage](GameManager&) { stage = "OperaController.ShowOperaBack"; });
  GameManager::InstallHook(GameStage::BackToMainView,
                           [&stage](GameManager&) { stage = "UIManager.Open<UIMainView>"; });
  for (const Case& c :
       {Case{"btnTrue", "OperaController.ShowOperaBack"}, Case{"btnBack", "UIManager.Open<UIMainView>"}}) {
    SCOPED_TRACE(c.button);
    // Both records are shared by the two cases. They are cleared before the win, so a save made
    // too early, during the win itself, would be counted as well.
    saved.clear();
    stage.clear();
    Win(101, 9001, 6);
    Tap(std::string("**/UILevelEndView/**/") + c.button);
    EXPECT_EQ(RoomManager::Current(), nullptr);
    EXPECT_EQ(stage, c.stageRun);
    // Only the way back records the win in the story itself; next leaves it to the closing dialogue.
    EXPECT_EQ(saved.size(), std::string(c.button) == "btnBack" ? 1u : 0u);
  }
}

TEST_F(LevelEndTest, NextWithoutPowerForTheNextGameKeepsTheViewOpen) {
  int offers = 0;
  // Counts the offer and drops its callback, so nothing can carry on afterwards and the view has
  // to stay as it is.
  LevelEndTools::Hooks.ShowNoPowerTip.Set([&offers](std::function<void()>) { ++offers; });
  Win(101, 9001, 6);
  player->CostRes(kPower, Count(kPower));
  Tap("**/btnTrue");
  EXPECT_EQ(offers, 1);
  EXPECT_TRUE(Visible(kView));
  // The power is checked before the room is released; with enough power the same button leaves no
  // current room.
  EXPECT_NE(RoomManager::Current(), nullptr);
}

TEST_F(LevelEndTest, TheSpecialCluesPromptComesBeforeTheFirstPictureAndItsCloseStartsTheLevel) {
  StartGame(102, 9002);
  game->AdvanceSeconds(0.5);
  ASSERT_TRUE(Visible("**/UISpecialCluesPromptView"));
  EXPECT_EQ(Text("**/UISpecialCluesPromptView/**/lblTitle"), "博物馆的金蝉");
  EXPECT_EQ(game->FindAll("**/UISpecialCluesPromptView/**/UISpecialCluesItem").size(), 2u);
  // No picture is loaded while the prompt is open. Closing it is what sets the current level item,
  // as the last check shows.
  EXPECT_EQ(Battle()->LevelManager->CurLevelItem.Get(), nullptr);
  Tap("**/UISpecialCluesPromptView/**/btnClose");
  EXPECT_FALSE(Visible("**/UISpecialCluesPromptView"));
  EXPECT_NE(Battle()->LevelManager->CurLevelItem.Get(), nullptr);
}

TEST_F(LevelEndTest, TheWinListsTheChapterCluesFoundOnesInColour) {
  // Wins 103 without having played 102, which gives one found clue and one still missing in the
  // same chapter.
  Win(103, 9003, 2);
  game->AdvanceSeconds(1);
  ASSERT_EQ(Room().GameResult, GameResult::Win);
  ASSERT_TRUE(Visible("**/GroupSpecialClues"));
  UILevelEndView* view = View();
  ASSERT_NE(view, nullptr);
  // Stops the test before the loop indexes the list, since reading past its end would be undefined
  // behaviour.
  ASSERT_EQ(view->listItem.size(), 2u);
  struct Expected {
    int chapterGameId;
    platform::Color color;
  };
  // The order matters: the items are compared by position, 102 first in gray and then 103 in its
  // normal colour.
  const Expected expected[] = {{102, UISpecialCluesItem::gray}, {103, UISpecialCluesItem::normal}};
  for (std::size_t i = 0; i < 2; ++i) {
    UISpecialCluesItem* item = view->listItem[i].Get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ChapterGameId, expected[i].chapterGameId);
    EXPECT_EQ(item->picIcon->color.r, expected[i].color.r);
    EXPECT_EQ(item->picIcon->color.a, expected[i].color.a);
  }
}

}  // namespace

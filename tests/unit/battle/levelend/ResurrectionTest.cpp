// The resurrection offer at time-up: the prompts before and after a watched
// video, the give-up question and its way back, the add-time item, and the
// remembered encouragement number.
#include "LevelEndFixture.h"

#include "IdleRound.h"
#include "tables/modules/SearchLevelDataModule.h"

namespace {

const char* kView = "**/UIResurrectionView";

class ResurrectionTest : public LevelEndFixture {
 protected:
  // The count in 万, as the text says it roughly ("有大约12万位侦探...").
  int Encouragement() {
    const std::string text = Text("**/lblExcitation");
    const std::string prefix = "有大约";
    EXPECT_EQ(text.rfind(prefix, 0), 0u) << text;
    EXPECT_NE(text.find("万位侦探为这个案子付出了更多的时间。"), std::string::npos) << text;
    return std::stoi(text.substr(prefix.size()));
  }
};

TEST_F(ResurrectionTest, WithoutTheItemItOffersTheVideoAndAfterItTheItem) {
  StartGame(101, 9001);
  Find(4);
  RunOutOfTime();
  ASSERT_TRUE(Visible(kView));
  EXPECT_EQ(Text("**/lblPrompt"), "购买一个加时钟");
  EXPECT_EQ(Text("**/lblNum"), "1");
  EXPECT_TRUE(Visible("**/btnBuy"));
  EXPECT_FALSE(Visible("**/btnUse"));
  EXPECT_EQ(Text("**/lblFindCount"), "4/6");
  EXPECT_EQ(Text("**/lblPowerNum"), std::to_string(Count(kPower)) + "/5");
  EXPECT_FALSE(Visible("**/tipsAnimator"));
  Shot("resurrection_offer");

  std::vector<std::string> triggers;
  services->OnShowVideo([&triggers](const std::string& trigger, std::function<void()> onRewarded) {
    triggers.push_back(trigger);
    onRewarded();
  });
  Tap("**/btnBuy");
  EXPECT_EQ(triggers, std::vector<std::string>{"GetClock"});
  EXPECT_EQ(Count(kAddTime), 1);
  EXPECT_EQ(Text("**/lblPrompt"), "使用一个加时钟");
  EXPECT_EQ(Text("**/lblNum"), "库存：1");
  EXPECT_TRUE(Visible("**/btnUse"));
  EXPECT_FALSE(Visible("**/btnBuy"));
  EXPECT_EQ(Room().GameResult, GameResult::Win);  // nothing scored yet
  EXPECT_FALSE(Room().IsBattleEnd());
}


TEST_F(ResurrectionTest, ASearchGameCountsTheElementsItsLevelAsksFor) {
  auto row = std::make_shared<SearchLevel_Item>();
  row->ChapterID = 1;
  row->Difficult = 1;
  row->SearchCount = 7;  // the id of a Range row, not a count
  DataModuleManger::getInstance().Register(std::make_shared<SearchLevelDataModule>(SearchLevelDataModule::Rows{row}));
  auto room = std::make_shared<RoomManager>(1, 1, -1, GameType::SearchLevel, BattleType::PVE, std::vector<int>{});
  auto round = std::make_unique<IdleRound>();
  round->searchCount = 6;  // as the search level drew it from its range
  room->SetRound(std::move(round));
  GameManager::Instance()->SetRoomManager(room);
  BattleController screen;  // the offer is opened by the round's controller
  screen.SetRound(room.get(), nullptr);
  game->GetEngine().Routines().Start([](BattleController* handed) -> platform::Task<void> {
    UIValues values;
    values.emplace_back(handed);
    co_await UIManager::getInstance().Open<UIResurrectionView>(std::move(values));
  }(&screen));
  game->AdvanceFrames(3);
  ASSERT_TRUE(Visible(kView));
  EXPECT_EQ(Text("**/lblFindCount"), "0/6");
}

TEST_F(ResurrectionTest, AVideoNotWatchedGivesNothing) {
  services->OnShowVideo([](const std::string&, std::function<void()>) {});
  StartGame(101, 9001);
  RunOutOfTime();
  Tap("**/btnBuy");
  EXPECT_EQ(Count(kAddTime), 0);
  EXPECT_EQ(Text("**/lblPrompt"), "购买一个加时钟");
}

TEST_F(ResurrectionTest, QuitAsksAndNoGoesBackToTheOffer) {
  StartGame(101, 9001);
  RunOutOfTime();
  Tap("**/btnQuit");
  EXPECT_TRUE(Visible("**/tipsAnimator"));
  EXPECT_FALSE(Visible("**/infoAnimator"));
  EXPECT_TRUE(Visible("**/picX1"));
  EXPECT_TRUE(Visible("**/picX2"));
  EXPECT_FALSE(Visible("**/btnQuit"));
  Tap("**/btnNo");
  EXPECT_FALSE(Visible("**/tipsAnimator"));
  EXPECT_TRUE(Visible("**/infoAnimator"));
  EXPECT_FALSE(Visible("**/picX1"));
  EXPECT_TRUE(Visible("**/btnQuit"));
  EXPECT_TRUE(Visible(kView));
  EXPECT_FALSE(Room().IsBattleEnd());
}

TEST_F(ResurrectionTest, GivingUpWithEverythingFoundIsStillAWin) {
  StartGame(101, 9001);
  Find(6);
  // The last find ends the round a second later; time running out first offers the item.
  Battle()->GameTime = 0;
  RoundController()->OnTimeUp();
  game->AdvanceSeconds(0.5);
  ASSERT_TRUE(Visible(kView));
  Tap("**/btnQuit");
  Tap("**/btnYes");
  game->AdvanceSeconds(1);
  EXPECT_TRUE(Room().IsBattleEnd());
  EXPECT_EQ(Room().GameResult, GameResult::Win);
}

TEST_F(ResurrectionTest, UsingTheItemTakesOneAddsItsSecondsOnceAndClosesTheOffer) {
  player->AddRes(kAddTime, 2, false);
  StartGame(101, 9001);
  RunOutOfTime();
  ASSERT_EQ(Text("**/lblNum"), "库存：2");
  // The battle screen serves the item; the offer only asks for it, so the
  // seconds come once.
  Tap("**/btnUse");
  EXPECT_FALSE(Visible(kView));
  EXPECT_EQ(Count(kAddTime), 1);
  EXPECT_EQ(Battle()->GameTime, 30);
  EXPECT_FALSE(Room().IsBattleEnd());
}

TEST_F(ResurrectionTest, TheEncouragementIsRememberedForTheSameGameOnly) {
  StartGame(101, 9001);
  RunOutOfTime();
  const int first = Encouragement();
  EXPECT_GE(first, 10);
  EXPECT_LE(first, 30);
  EXPECT_EQ(LevelEndTools::RoughCount(121982), "12万");
  EXPECT_EQ(LevelEndTools::RoughCount(95000), "10万");
  EXPECT_EQ(LevelEndTools::RoughCount(9999), "9999");
  Tap("**/btnQuit");
  Tap("**/btnYes");
  game->AdvanceSeconds(1);
  Tap("**/UILevelEndView/**/btnBack");

  StartGame(101, 9001);
  RunOutOfTime();
  EXPECT_EQ(Encouragement(), first);
  // Another game's number takes the place of this one's; search games keep their own.
  const int other = UIResurrectionView::GetShowActorNum(GameType::FindLevel, 202);
  EXPECT_EQ(UIResurrectionView::LoseShowActorNum.at(GameType::FindLevel), std::make_pair(202, other));
  EXPECT_EQ(UIResurrectionView::LoseShowActorNum.at(GameType::SearchLevel), std::make_pair(0, 0));
}

}  // namespace

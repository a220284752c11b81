// The search game's end view: the experience bar at a level-up, at the top
// level, and on a plain win or a loss.
#include "LevelEndFixture.h"

#include "battle/levelend/SearchLevelEndController.h"
#include "battle/levelend/UISearchLevelEndView.h"
#include "tables/modules/SearchLevelDataModule.h"

namespace {

// Supplies a small two-level table and opens the end view from given numbers, so no search round
// has to be played to reach a certain level or experience.
class SearchLevelEndTest : public LevelEndFixture {
 protected:
  void SetUp() override {
    LevelEndFixture::SetUp();
    SearchLevelDataModule::Rows rows;
    // Each tuple is the difficulty, its name and the experience that fills its bar. The
    // percentages in the tests follow from the last number: 20 of 100 is 20% on level 1, and 200
    // of 200 fills level 2.
    for (auto [difficult, name, levelUp] :
         std::vector<std::tuple<int, const char*, int>>{{1, "见习", 100}, {2, "老手", 200}}) {
      auto row = std::make_shared<SearchLevel_Item>();
      row->ChapterID = 1;
      row->Difficult = difficult;
      row->DifficultName = name;
      row->AddExp = 40;
      row->LevelUpExp = levelUp;
      rows.push_back(row);
    }
    DataModuleManger::getInstance().Register(std::make_shared<SearchLevelDataModule>(rows));
  }

  std::shared_ptr<SearchLevelDataItem> Level(int difficult) {
    return DataModuleManger::getInstance().GetDataModule<SearchLevelDataModule>()->GetData(1, difficult);
  }

  // A search room that has scored, its end view opened by the room's hook.
  void End(GameResult result, int lastLevel, int lastExp, int curLevel, int curExp) {
    // The room never gets a round. Its result is written by hand and has to be in place before the
    // view opens, because the view shows a win and a loss differently.
    auto room =
        std::make_shared<RoomManager>(1, 1, -1, GameType::SearchLevel, BattleType::PVE, std::vector<int>{});
    room->GameResult = result;
    GameManager::Instance()->SetRoomManager(room);
    // Mind the order: both experience values come first and then both levels, while End takes them
    // in pairs of level and experience. Swapped integers would still compile.
    room->Play()->SetSearchLevelEnd({lastExp, curExp, Level(lastLevel), Level(curLevel), room});
    // Opening is a coroutine, so it is handed to the engine and given a few frames to run before
    // the caller looks at the view.
    game->GetEngine().Routines().Start(room->Play()->OpenSearchLevelEndView());
    game->AdvanceFrames(3);
  }
};

TEST_F(SearchLevelEndTest, TheBarRunsFromTheGamesStartToWhereTheExperienceNowStands) {
  struct Case {
    const char* name;
    GameResult result;
    int lastLevel, lastExp, curLevel, curExp;
    const char* startText;
    const char* startName;
    const char* endText;
    const char* endName;
    float endFill;
  };
  const Case cases[] = {
      {"plain win", GameResult::Win, 1, 20, 1, 60, "20%", "见习", "60%", "见习", 0.6f},
      {"level-up", GameResult::Win, 1, 80, 2, 0, "80%", "见习", "0%", "老手", 0.f},
      {"top level full", GameResult::Win, 2, 180, 2, 200, "MAX", "老手", "MAX", "老手", 1.f},
      {"loss", GameResult::Lose, 1, 30, 1, 30, "30%", "见习", "30%", "见习", 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    End(c.result, c.lastLevel, c.lastExp, c.curLevel, c.curExp);
    // Full experience on the top level reads MAX from the start, although 180 of 200 would be 90%.
    // Being on level 2 is not enough for it: the level-up case ends there with 0%. For the other
    // cases the bar may already be moving after the frames that End advances.
    if (std::string(c.startText) == "MAX") {
      EXPECT_EQ(Text("**/lblSlider"), "MAX");
    }
    EXPECT_EQ(Text("**/lblDifficult"), c.startName);
    // A level-up runs in two parts: the old bar fills from 80% under the old name, then the new
    // level takes over at 0%. After 0.2 seconds the first part must still be going on.
    if (std::string(c.name) == "level-up") {
      game->AdvanceSeconds(0.2);
      EXPECT_EQ(Text("**/lblDifficult"), "见习");  // the old level until the bar is full
      EXPECT_NE(Text("**/lblSlider"), "0%");
    }
    // Long enough for the longest run, the level-up with its change of bar, to come to rest.
    game->AdvanceSeconds(2.5);
    EXPECT_EQ(Text("**/lblSlider"), c.endText);
    EXPECT_EQ(Text("**/lblDifficult"), c.endName);
    EXPECT_NEAR(UIManager::getInstance().GetView<UISearchLevelEndView>()->picSlider->fillAmount, c.endFill,
                1e-3);
    EXPECT_EQ(Visible("**/UISearchLevelEndView/**/groupReward"), c.result == GameResult::Win);
    EXPECT_EQ(Visible("**/UISearchLevelEndView/**/groupLose"), c.result == GameResult::Lose);
    EXPECT_EQ(Text("**/UISearchLevelEndView/**/lblDes"), c.result == GameResult::Win ? "成功！" : "失败！");
    // The cases share one running game, so the view is closed and given time to go before the next
    // case opens its own and looks it up by the same paths.
    UIManager::getInstance().Close<UISearchLevelEndView>();
    game->AdvanceSeconds(0.5);
  }
}

TEST_F(SearchLevelEndTest, RetryReleasesTheRoomAndStartsTheChaptersSearchGameAgain) {
  std::vector<std::string> rooms;
  GameManager::RoomFactory = {};  // the game's factory makes way for one that records the rooms
  // Returning no room ends the retry at the factory call, and the recorded arguments are what the
  // test is about. The lambda holds the local vector by reference, so it must not be called after
  // this test.
  GameManager::RoomFactory.Set([&rooms](int, int chapterId, int chapterGameId, GameType gameType, BattleType,
                                       const std::vector<int>& levelId) -> std::shared_ptr<IRoomManager> {
    rooms.push_back(std::to_string(chapterId) + "/" + std::to_string(chapterGameId) + "/" +
                    std::to_string(static_cast<int>(gameType)) + "/" + std::to_string(levelId.at(0)));
    return nullptr;
  });
  End(GameResult::Lose, 1, 30, 1, 30);
  game->AdvanceSeconds(0.5);
  Tap("**/UISearchLevelEndView/**/btnRestart");
  // Chapter 1, chapter game -1, game type 1 and a first level id of -1. The single entry also
  // shows that one tap asks for one room.
  EXPECT_EQ(rooms, std::vector<std::string>{"1/-1/1/-1"});
  EXPECT_FALSE(Visible("**/UISearchLevelEndView"));
}

// Before: the retry played for free with no power, again and again.
TEST_F(SearchLevelEndTest, WithoutPowerTheRetryWaitsForThePowerBox) {
  int rooms = 0;
  GameManager::RoomFactory = {};
  GameManager::RoomFactory.Set([&rooms](int, int, int, GameType, BattleType,
                                       const std::vector<int>&) -> std::shared_ptr<IRoomManager> {
    ++rooms;
    return nullptr;
  });
  std::function<void()> continuation;
  LevelEndTools::Hooks.ShowNoPowerTip.Set([&continuation](std::function<void()> callBack) {
    continuation = std::move(callBack);
  });
  // The player has no power before the view even opens, so the tap on retry is refused at once.
  player->CostRes(kPower, Count(kPower));
  End(GameResult::Lose, 1, 30, 1, 30);
  game->AdvanceSeconds(0.5);
  Tap("**/UISearchLevelEndView/**/btnRestart");
  // The factory was not called and the view is still open: the retry is on hold, not cancelled.
  EXPECT_EQ(rooms, 0);
  EXPECT_TRUE(Visible("**/UISearchLevelEndView"));
  ASSERT_TRUE(continuation);

  player->AddRes(kPower, 1, false);  // the box's video or purchase
  continuation();
  game->AdvanceSeconds(0.5);
  // The stored callback finishes the same retry with no further tap: one room is asked for and the
  // view closes.
  EXPECT_EQ(rooms, 1);
  EXPECT_FALSE(Visible("**/UISearchLevelEndView"));
}

}  // namespace

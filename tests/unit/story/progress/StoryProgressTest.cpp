// Story progress through the controller and the chapter views, headless.
#include "StoryFixture.h"

#include "battle/levelend/LevelEndTools.h"
#include "battle/room/RoomManager.h"
#include "foundation/ControllerManager.h"
#include "foundation/GameManager.h"
#include "foundation/PlayerPrefsTools.h"
#include "story/UIMainStoryView.h"
#include "story/UIStoryEndView.h"

#include <tuple>

namespace story_test {
namespace {

// Adds nothing to the fixture; it gives these tests their suite name and serves as the base of
// StoryWiringTest.
class StoryProgressTest : public StoryFixture {};

// No game is booted here: the controller answers from the tables and its own data.
TEST_F(StoryProgressTest, AFreshPlayerHasOnlyChapterOneOpen) {
  EXPECT_TRUE(story->ContainsStory(1));
  EXPECT_TRUE(story->GetChapterGame(1).empty());
  EXPECT_FALSE(story->ContainsStory(2));
  // Asking does not store an entry: the chapter stays locked.
  EXPECT_TRUE(story->GetChapterGame(2).empty());
  EXPECT_FALSE(story->ContainsStory(2));
  EXPECT_EQ(story->GetNextChapterGame(1), 101);
  EXPECT_EQ(story->GetGameTyoe(2), GameType::FindLevel);
  // Unlike GetChapterGame, asking for the game type does store an entry, even for a locked
  // chapter.
  EXPECT_EQ(story->dicGameType.count(2), 1u);
}

// Covers the full route: single games, the chapter's completion with its reward and end view, then
// a replay that must change neither the gold nor the list of completed chapters.
TEST_F(StoryProgressTest, TheLastGameUnlocksTheNextChapterAndPaysOnce) {
  Boot();
  int gameEvents = 0, storyEvents = 0;
  GameAction<int, int> onGame = [&](int, int) { ++gameEvents; };
  GameAction<int> onStory = [&](int) { ++storyEvents; };
  story->ActionOnCompateChapterGame.Add(onGame);
  story->ActionOnComplateStory.Add(onStory);

  Run(story->ComplateChapterGame(1, 101));
  // The same game again must neither add a second 101 to the list nor raise the event a second
  // time.
  Run(story->ComplateChapterGame(1, 101));
  EXPECT_EQ(story->GetChapterGame(1), std::vector<int>{101});
  EXPECT_EQ(gameEvents, 1);
  EXPECT_FALSE(story->ContainsStory(2));

  // Sends 101 once more and then 102 to 105. The last one fills the chapter's list, which
  // completes it, opens chapter 2 and pays.
  CompleteChapter(1);
  EXPECT_TRUE(story->IsComplateStory(1));
  EXPECT_TRUE(story->ContainsStory(2));
  // -1 means that the chapter has no game left to play.
  EXPECT_EQ(story->GetNextChapterGame(1), -1);
  EXPECT_EQ(Gold(), 1500);
  EXPECT_EQ(player->GetResNum(3), 2);
  EXPECT_EQ(storyEvents, 1);
  EXPECT_TRUE(Visible("**/UIStoryEndView/**/groupReward"));
  EXPECT_FALSE(Visible("**/UIStoryEndView/**/groupReceived"));
  EXPECT_EQ(Text("**/UIStoryEndView/**/lblDes"), "恭喜你完成夜光玉蝉案件");
  EXPECT_EQ(Text("**/RewardItem1/lblName"), "金币");
  EXPECT_EQ(Text("**/RewardItem1/lblNum"), "500");
  EXPECT_EQ(Text("**/RewardItem2/lblName"), "提示");
  EXPECT_EQ(Text("**/RewardItem2/lblNum"), "2");

  // A replay shows the end view again, with the received group and no reward.
  story->ResetChapterGame(1);
  // A reset keeps the chapter open and keeps its mark as completed. A replay thus can't lock the
  // chapter again or earn its reward twice.
  EXPECT_TRUE(story->ContainsStory(1));
  EXPECT_TRUE(story->IsComplateStory(1));
  CompleteChapter(1);
  EXPECT_TRUE(Visible("**/UIStoryEndView/**/groupReceived"));
  EXPECT_FALSE(Visible("**/UIStoryEndView/**/groupReward"));
  EXPECT_EQ(Gold(), 1500);
  EXPECT_EQ(storyEvents, 1);
  // The replay must not list the chapter a second time either.
  EXPECT_EQ(story->listComplateStory, std::vector<int>{1});
}

// The listener throws for both games of chapter 2, yet the chapter completes and pays 1000 + 600 =
// 1600. Chapter 2 was not unlocked first, so completing a game does not depend on that.
TEST_F(StoryProgressTest, AListenerThatThrowsDoesNotStopTheCompletion) {
  Boot();
  GameAction<int, int> bad = [](int, int) { throw std::runtime_error("listener"); };
  story->ActionOnCompateChapterGame.Add(bad);
  CompleteChapter(2);
  EXPECT_TRUE(story->IsComplateStory(2));
  EXPECT_EQ(Gold(), 1600);
}

// There is no Boot, so the game is null throughout: this way of recording has to work on data
// alone, without a view or a running task.
TEST_F(StoryProgressTest, LeavingTheLevelEndByItsBackButtonRecordsWithoutViews) {
  for (int id : {101, 102, 103, 104}) story->SaveComplateChapterGameData(1, id);
  // Four of five games are not enough; the chapter completes with the fifth.
  EXPECT_FALSE(story->IsComplateStory(1));
  story->SaveComplateChapterGameData(1, 105);
  // A second press on the last game must not pay again: the gold stays at 1500 and does not become
  // 2000.
  story->SaveComplateChapterGameData(1, 105);
  EXPECT_TRUE(story->IsComplateStory(1));
  EXPECT_TRUE(story->ContainsStory(2));
  EXPECT_EQ(Gold(), 1500);
  // Completed already: a replay recorded this way pays nothing.
  story->ResetChapterGame(1);
  for (int id : {101, 102, 103, 104, 105}) story->SaveComplateChapterGameData(1, id);
  EXPECT_EQ(Gold(), 1500);
  EXPECT_EQ(story->listComplateStory, std::vector<int>{1});
}

// What the story answers the battle once the game is wired: the level end's
// back button records the win, its next game is the story's (not the
// profile's), and a won game is in the story as soon as the room scores it.
class StoryWiringTest : public StoryProgressTest {
 protected:
  // The base comes first because it creates the story and the profile that the wired hooks work
  // on. Clearing the stages and hooks then removes whatever an earlier test left.
  void SetUp() override {
    StoryProgressTest::SetUp();
    GameManager::ClearStages();
    RoomManager::Hooks = {};
    LevelEndTools::Hooks = {};
    // The game's own card hooks instead of the fixture's stand-ins.
    StoryController::Hooks.StartChapterGame = {};
    // Wire has to come last, since the resets above would wipe out what it installs.
    StoryInstall::Wire();
  }
  // The wiring is undone before the base destroys the story and the profile, so no hook outlives
  // the objects it reaches.
  void TearDown() override {
    GameManager::ClearStages();
    RoomManager::Hooks = {};
    LevelEndTools::Hooks = {};
    StoryProgressTest::TearDown();
  }
};

TEST_F(StoryWiringTest, TheLevelEndsBackButtonRecordsTheWinAndPaysTheChapterOnce) {
  // A fatal assertion, because the lines below call the hook and an empty one must stop the test
  // here.
  ASSERT_TRUE(LevelEndTools::Hooks.SaveComplateChapterGameData) << "the back button has the story to tell";
  for (int id : {101, 102, 103, 104, 105}) LevelEndTools::Hooks.SaveComplateChapterGameData(1, id);
  LevelEndTools::Hooks.SaveComplateChapterGameData(1, 105);
  EXPECT_EQ(story->GetChapterGame(1), (std::vector<int>{101, 102, 103, 104, 105}));
  EXPECT_EQ(story->listComplateStory, std::vector<int>{1});
  EXPECT_TRUE(story->ContainsStory(2));
  EXPECT_EQ(Gold(), 1500);
}

TEST_F(StoryWiringTest, TheNextChapterGameIsTheStorysAfterAReplay) {
  // The profile has all five won; the chapter is being replayed from its start.
  for (int id : {101, 102, 103, 104, 105}) player->LevelComplete(1, id);
  // The two records now disagree: the profile has all five games won, the story has 101 alone. An
  // answer of 102 can come from the story only, as the profile has no game left.
  story->SaveComplateChapterGameData(1, 101);
  ASSERT_TRUE(LevelEndTools::Hooks.GetNextChapterGame);
  // Goes through the level end's own function and not the hook directly, so it also checks that
  // this function prefers the hook's answer.
  EXPECT_EQ(LevelEndTools::GetNextChapterGame(1), 102);
}

// Recording a win and completing a chapter are two steps. The room does the first when it scores
// the game; the second comes from the closing dialogue, the back button or, failing both, the next
// boot.
TEST_F(StoryWiringTest, AWonGameIsInTheStoryWhenTheRoomScoresItAndCompletesOnce) {
  ASSERT_TRUE(RoomManager::Hooks.RecordChapterGameWin);
  for (int id : {101, 102, 103, 104}) story->SaveComplateChapterGameData(1, id);
  // Adds 105 as the fifth game, so the list is full while the chapter still counts as not
  // completed.
  RoomManager::Hooks.RecordChapterGameWin(1, 105);
  EXPECT_EQ(story->GetChapterGame(1).back(), 105) << "saved with the profile at the release";
  EXPECT_FALSE(story->IsComplateStory(1)) << "the chapter completes after the closing dialogue";
  // Left by the back button: the chapter is completed and paid there.
  LevelEndTools::Hooks.SaveComplateChapterGameData(1, 105);
  EXPECT_TRUE(story->IsComplateStory(1));
  EXPECT_EQ(Gold(), 1500);
  // The back button came after the room had recorded 105, and the game must not be in the list
  // twice.
  EXPECT_EQ(story->GetChapterGame(1).size(), 5u);

  // A win whose game was closed before the closing dialogue: the next boot completes its chapter.
  StoryController restarted;
  // Stands for a save in which both games of chapter 2 are recorded but the chapter is not among
  // the completed ones.
  restarted.dicStory[2] = {201, 202};
  const int gold = Gold();
  restarted.SettleRecordedChapters();
  EXPECT_TRUE(restarted.IsComplateStory(2));
  EXPECT_GT(Gold(), gold);
  // Settling again must find nothing to do, so calling it at each boot does no harm.
  restarted.SettleRecordedChapters();
  EXPECT_EQ(restarted.listComplateStory, std::vector<int>{2});
}

// After the room's hook, 101 is already in the story's list. Being in the list is therefore no
// reason to skip the completion: the first call has to raise the event, the second must not.
TEST_F(StoryWiringTest, AWinRecordedByTheRoomStillRunsTheClosingCompletion) {
  Boot();
  int gameEvents = 0;
  GameAction<int, int> onGame = [&](int, int) { ++gameEvents; };
  story->ActionOnCompateChapterGame.Add(onGame);
  RoomManager::Hooks.RecordChapterGameWin(1, 101);
  Run(story->ComplateChapterGame(1, 101));
  Run(story->ComplateChapterGame(1, 101));
  EXPECT_EQ(gameEvents, 1) << "the closing dialogue's completion runs once";
  EXPECT_EQ(story->GetChapterGame(1), std::vector<int>{101});
}

// The steps build on each other, so their order matters. 20 of 60 stays on level 1; 20 + 50 = 70
// reaches 60, giving level 2 with 0 and losing the extra 10; 99 of 100 is not yet full; the huge
// last step is held at 100.
TEST_F(StoryProgressTest, SearchExperienceLevelsUpAndStaysFullAtTheTop) {
  struct Step {
    int add, level, exp;
    // True when the top level is also full, not on reaching it: the second step is already on
    // level 2 and still expects false.
    bool max;
    float ratio;
  };
  // Levels: 1 needs 60, 2 (the top) needs 100. Excess is dropped on a level-up.
  const std::vector<Step> steps = {{20, 1, 20, false, 20.f / 60},
                                   {50, 2, 0, false, 0},
                                   {99, 2, 99, false, 0.99f},
                                   {100000, 2, 100, true, 1}};
  // A chapter without any search experience reads as level 1 with 0.
  EXPECT_EQ(story->GetChapterDifficultLevel(1), 1);
  EXPECT_EQ(story->GetChapterDifficultExp(1), 0);
  for (const Step& step : steps) {
    story->AddChapterDifficultExp(1, step.add);
    SCOPED_TRACE(step.add);
    EXPECT_EQ(story->GetChapterDifficultLevel(1), step.level);
    EXPECT_EQ(story->GetChapterDifficultExp(1), step.exp);
    EXPECT_EQ(story->IsChapterDifficultMaxLevel(1), step.max);
    EXPECT_FLOAT_EQ(story->ChapterDifficultExpSlider(1), step.ratio);
  }
  // A chapter without a search level row is a table error.
  EXPECT_THROW(story->AddChapterDifficultExp(2, 10), TableDataError);
}

TEST_F(StoryProgressTest, SpecialCluesAreListedByChapterGame) {
  auto icons = story->GetChapterSpecialIcon(1);
  ASSERT_EQ(icons.size(), 2u);
  // The keys are chapter game ids, although the picture is stored on the level row: level 1103 is
  // found under 103.
  EXPECT_EQ(icons.at(103), "clue_103");
  EXPECT_EQ(icons.at(105), "clue_105");
  // A chapter missing from the table throws; it does not give an empty map.
  EXPECT_THROW(story->GetChapterSpecialIcon(9), TableDataError);
}

TEST_F(StoryProgressTest, TheSavedDocumentKeepsChapterOneOpen) {
  Boot();
  story->SaveComplateChapterGameData(1, 101);
  // 70 passes the 60 that level 1 needs, so the saved level is 2.
  story->AddChapterDifficultExp(1, 70);
  platform::json::Json saved = platform::json::ToJson(*story);
  // Counts the top-level fields of the save, so adding or dropping a saved field has to be matched
  // here.
  EXPECT_EQ(saved.size(), 5u);
  // JSON object keys are strings, so chapter 1 is stored under "1".
  EXPECT_EQ(saved["dicStory"]["1"], nlohmann::json::array({101}));
  EXPECT_EQ(saved["dicChapterDifficultLevel"]["1"], 2);

  // The first document has no entry for chapter 1 and must still load with the chapter open and
  // empty. The second has one, and its two games must survive the loading.
  for (const auto& [text, chapterOne] : std::vector<std::pair<std::string, std::vector<int>>>{
           {R"({"dicStory":{"2":[201]},"listComplateStory":[1]})", {}},
           {R"({"dicStory":{"1":[101,102]}})", {101, 102}}}) {
    // A new controller for each document, so nothing carries over from the one before.
    StoryController restored;
    ASSERT_TRUE(platform::json::FillFrom(restored, nlohmann::json::parse(text)));
    SCOPED_TRACE(text);
    EXPECT_TRUE(restored.ContainsStory(1));
    EXPECT_EQ(restored.GetChapterGame(1), chapterOne);
  }
}

TEST_F(StoryProgressTest, CardsShowLockAndProgress) {
  // Recorded before the view exists, so the card has to read its 2/5 from the story when it is
  // built.
  for (int id : {101, 102}) story->SaveComplateChapterGameData(1, id);
  Boot();
  ASSERT_NE(OpenNow<UIMainStoryView>(), nullptr);
  game->AdvanceFrames(2);
  struct Card {
    // Position in the list, counted from 0: chapter 1 is at 0, chapter 2 at 1.
    int index;
    bool locked;
    std::string progress, title;
  };
  for (const Card& card : std::vector<Card>{{0, false, "2/5", "夜光玉蝉"}, {1, true, "", "半盏残茶"}}) {
    auto* view = UIManager::getInstance().GetView<UIMainStoryView>();
    // The list is asked for the cell by position, and the result is checked before its children
    // are read.
    platform::Node* cell = view->listStory->List()->CellForIndex(card.index);
    ASSERT_NE(cell, nullptr);
    SCOPED_TRACE(card.title);
    // Every card has the same child names: look inside this one.
    auto text = [&](const char* child) {
      return cell->Find(child)->GetComponent<platform::Text>()->GetText();
    };
    auto shown = [&](const char* child) { return cell->Find(child)->ActiveInHierarchy(); };
    EXPECT_EQ(text("picTitleBar/lblTitle"), card.title);
    EXPECT_EQ(text("groupFind/lblProgress"), card.progress);
    EXPECT_EQ(shown("picLock"), card.locked);
    EXPECT_EQ(shown("groupFind/btnStart"), !card.locked);
    EXPECT_EQ(shown("groupFind/btnInfo"), !card.locked);
    EXPECT_FALSE(shown("picComplete"));
    EXPECT_FALSE(shown("groupSearch"));
    EXPECT_FALSE(shown("btnSearch")) << "no search games yet: no button that charges power for one";
  }
}

// Taps the same button in four states: matching in progress, no power, ready to play, and all
// games done. Each one must lead to its own result and to no other start.
TEST_F(StoryProgressTest, TheStartButtonChecksMatchingPowerAndReplays) {
  Boot();
  bool matching = true;
  int noPower = 0;
  // Both hooks refer to the locals, so changing matching later in the test changes the answer at
  // the next tap.
  StoryController::Hooks.IsMatching.Set([&] { return matching; });
  StoryController::Hooks.ShowNoPowerTip.Set([&] { ++noPower; });
  ASSERT_NE(OpenNow<UIMainStoryView>(), nullptr);
  game->AdvanceFrames(2);
  const std::string start = "**/listStory/**/UIItemMainStory/groupFind/btnStart";
  ASSERT_TRUE(game->Tap(start));
  game->AdvanceSeconds(0.2);
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(Text("**/PopupBoxTipUI/**/lblText"), "当前正在匹配中···");

  matching = false;
  // Takes all 5 power, leaving 0, which is less than the 1 a game needs.
  player->CostRes(0, 5);
  ASSERT_TRUE(game->Tap(start));
  EXPECT_EQ(noPower, 1);
  EXPECT_TRUE(started.empty());

  player->AddRes(0, 5, false);
  ASSERT_TRUE(game->Tap(start));
  // Chapter 1, game 101: 1 * 1000 + 101.
  EXPECT_EQ(started, std::vector<int>{1101});

  // Every game done: the replay question; yes empties the chapter and starts its first game.
  for (int id : {101, 102, 103, 104, 105}) story->SaveComplateChapterGameData(1, id);
  // Emptied so that the 1101 expected below can come from the replay alone.
  started.clear();
  ASSERT_TRUE(game->Tap(start));
  game->AdvanceSeconds(0.5);
  ASSERT_TRUE(Visible("**/UIChapterTrueView"));
  ASSERT_TRUE(game->Tap("**/UIChapterTrueView/**/btnYes"));
  game->AdvanceSeconds(0.5);
  EXPECT_EQ(started, std::vector<int>{1101});
  // The hook noted the start without playing a game, so the list is still as empty as the reset
  // left it. The chapter itself remains completed.
  EXPECT_TRUE(story->GetChapterGame(1).empty());
  EXPECT_TRUE(story->IsComplateStory(1));
}

TEST_F(StoryProgressTest, LeavingTheEndViewReturnsToTheMainViewOnce) {
  Boot();
  CompleteChapter(1);
  ASSERT_TRUE(Visible("**/UIStoryEndView"));
  // Both buttons, the second during the close animation.
  ASSERT_TRUE(game->Tap("**/UIStoryEndView/**/btnConfirm"));
  // The result of this tap is ignored on purpose: during the close animation the button may or may
  // not take it, and both cases must end with a single return to the main view.
  game->Tap("**/UIStoryEndView/**/btnClose");
  game->AdvanceSeconds(0.5);
  EXPECT_FALSE(Visible("**/UIStoryEndView"));
  EXPECT_EQ(mainViewOpened, 1);
  // No opera replays: the chapter game was recorded once and nothing started.
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(story->GetChapterGame(1).size(), 5u);
}

TEST_F(StoryProgressTest, Screenshots) {
  for (int id : {101, 102}) story->SaveComplateChapterGameData(1, id);
  // False asks for real text, so that the pictures show readable words.
  Boot(false);
  ASSERT_NE(OpenNow<UIMainStoryView>(), nullptr);
  game->AdvanceSeconds(0.5);
  Shot("story_chapter_cards");
  // Recorded without views; the fifth game then goes through ComplateChapterGame, the call that
  // brings up the end view for the second picture.
  for (int id : {103, 104}) story->SaveComplateChapterGameData(1, id);
  Run(story->ComplateChapterGame(1, 105));
  game->AdvanceSeconds(0.5);
  Shot("story_end_view");
}

}  // namespace
}  // namespace story_test

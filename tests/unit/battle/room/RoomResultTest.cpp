#include "foundation/GameScenes.h"
#include "RoomFixture.h"
#include "foundation/EventManager.h"
#include "platform/routine/Waits.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "ServicesStandIn.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace room_test {
namespace {

using RoomResultTest = RoomFixture;

// Robots come first and the player last, as matchmaking hands them over.
std::shared_ptr<RoomManager> VersusRoom(RoomFixture& fixture, PlayerInfo& player, int robots) {
  // The first round is installed here without any loading. With 3 robots the room holds -1, -2, -3
  // and then the player, 1001.
  auto room = fixture.MakeRoomFor(BattleType::PVP);
  for (int i = 1; i <= robots; ++i) room->AddActorBattleData(RoomFixture::Robot(-i));
  room->AddActor(player);
  return room;
}

// Gives every actor of the room its find score and sorts, as the last find does.
void Score(RoomManager& room, const std::map<int, int>& findScore) {
  // The result of GetActorData is used unchecked, so findScore may name only actors still in the
  // room. The sort follows the whole loop because a rank depends on all the scores.
  for (const auto& [id, score] : findScore) room.GetActorData(id)->FindScore = score;
  room.ActorSort();
}

// A total is the find score plus a bonus for the rank: with four actors 50+40, 40+30, 30+20 and
// 20+10 give 90, 70, 50 and 30.
TEST_F(RoomResultTest, VersusRoundPaysByRankAndCutsTheFieldToTheTwoBest) {
  auto room = VersusRoom(*this, *player, 3);
  room->StartGame();
  ASSERT_EQ(room->RoundIndex, 1);
  Score(*room, {{-1, 50}, {1001, 40}, {-2, 30}, {-3, 20}});
  std::vector<int> eliminated;
  // The action writes to a local through a reference and the event is static, so it is removed
  // right after the call, before the local goes away.
  GameAction<const std::vector<int>&> onEliminate([&](const std::vector<int>& ids) { eliminated = ids; });
  EventManager::ActionOnEliminateActor.Add(onEliminate);

  room->ResultPVP();
  EventManager::ActionOnEliminateActor.Remove(onEliminate);

  std::vector<int> order, totals;
  for (const auto& actor : room->ListActorResult) {
    order.push_back(actor->ID());
    totals.push_back(actor->ScoreTotal());
  }
  EXPECT_EQ(order, (std::vector<int>{-1, 1001, -2, -3}));
  EXPECT_EQ(totals, (std::vector<int>{90, 70, 50, 30}));
  EXPECT_EQ(room->ListActorResultTemp.front()->ID(), -1);  // the start-of-round order
  EXPECT_EQ(room->ListActorResultTemp.back()->ID(), 1001);
  // Keyed by round number; the value is the player's own total, not the winner's 90.
  EXPECT_EQ(room->DicRoundScore, (std::map<int, int>{{1, 70}}));
  // The worst actor is listed first. The result list above still holds all four, while the room's
  // actor map is already down to two.
  EXPECT_EQ(room->listEliminateActor, (std::vector<int>{-3, -2}));
  EXPECT_EQ(eliminated, room->listEliminateActor);
  EXPECT_EQ(room->DicActorBattleData.size(), 2u);
  EXPECT_FALSE(room->IsBattleEnd());
  EXPECT_EQ(room->GetSelfRank(), 2);
}

struct EndCase {
  int robots;
  std::map<int, int> findScore;
  bool matchOver;
  std::vector<int> eliminated;
};

// The player's rank is looked at before the field is cut: third of four ends the match and
// eliminates nobody, whereas second of three goes on and loses just the last robot.
TEST_F(RoomResultTest, VersusMatchEndsWithTwoActorsOrThePlayerThirdOrWorse) {
  const EndCase cases[] = {
      {3, {{-1, 50}, {-2, 40}, {1001, 30}, {-3, 20}}, true, {}},  // third: the match is over
      {1, {{-1, 50}, {1001, 40}}, true, {}},                      // two actors play one round
      {2, {{-1, 50}, {1001, 40}, {-2, 30}}, false, {-2}},         // three: the last goes
  };
  for (const EndCase& c : cases) {
    auto room = VersusRoom(*this, *player, c.robots);
    room->StartGame();
    Score(*room, c.findScore);
    room->ResultPVP();
    EXPECT_EQ(room->IsBattleEnd(), c.matchOver) << c.robots << " robots";
    EXPECT_EQ(room->listEliminateActor, c.eliminated) << c.robots << " robots";
  }
}

TEST_F(RoomResultTest, ContinueGameStartsRoundTwoWithFreshScores) {
  // The room was given its first round directly, so this serves round two. The lambda is a
  // coroutine and reads this from its closure after the wait, which works because the closure
  // lives on in play. The new round gets no exits pointer, so exits counts the first round alone.
  play.makeRound = [this](RoomManager&) -> platform::Task<std::unique_ptr<IScoreRound>> {
    auto next = std::make_unique<StandInRound>();
    round = next.get();
    co_await platform::NextFrame();  // the next round's pictures load
    co_return next;
  };
  auto room = VersusRoom(*this, *player, 3);
  room->StartGame();
  Score(*room, {{-1, 50}, {1001, 40}, {-2, 30}, {-3, 20}});
  room->ResultPVP();
  // Taken before ContinueGame cuts the list to two; the last entry is robot -3.
  auto eliminated = room->ListActorResult.back();

  room->ContinueGame();
  EXPECT_EQ(exits, 1);  // the first round's pictures and view are gone at once
  Frames(3);

  EXPECT_EQ(room->RoundIndex, 2);
  EXPECT_EQ(round->startLevels, 1);
  ASSERT_EQ(room->ListActorResult.size(), 2u);
  for (const auto& actor : room->ListActorResult) EXPECT_EQ(actor->ScoreTotal(), 0) << actor->ID();
  EXPECT_EQ(room->DicRoundScore.at(1), 70);
  // An eliminated robot's card is out of the room: its finds do nothing.
  eliminated->AddIndexPool(8, 1);
  eliminated->AddFindCount(1, 0, 0);
  EXPECT_EQ(eliminated->FindCount, 0);
}

// Before: the time away on the board between the rounds reached the scored
// round's clock, whose time-up scored it a second time (a second board).
TEST_F(RoomResultTest, AScoredRoundIsNeverEndedAgainAndOnlyARoundInPlayLosesTheTimeAway) {
  // The room owns the Board, so the count is kept outside it and reached by reference.
  int boards = 0;
  struct Board : IRoundEnd {
    int& boards;
    explicit Board(int& count) : boards(count) {}
    void OnRoundEnd() override { ++boards; }
  };
  auto room = VersusRoom(*this, *player, 3);
  room->SetRoundEnd(std::make_unique<Board>(boards));
  room->StartGame();
  room->OffLine(40);
  Score(*room, {{-1, 50}, {1001, 40}, {-2, 30}, {-3, 20}});
  room->BattleEnd(true);
  ASSERT_EQ(boards, 1);
  // A copy, so that a second scoring of the room's map would show as a difference.
  const std::map<int, int> scored = room->DicRoundScore;

  platform::LogCapture log;
  room->OffLine(40);        // back from the background on the board
  room->BattleEnd(true);    // and what the time-up of that round would do
  EXPECT_EQ(boards, 1);
  EXPECT_EQ(room->DicRoundScore, scored);
  EXPECT_EQ(round->offline, std::vector<int>{40}) << "the round in play only";
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "has ended already"));
}

// The last two fields are the player's running state after the game, not what that game added.
struct FindLevelGame {
  int found;
  GameResult result;
  int goldAfter;
  bool completeAfter;
};

TEST_F(RoomResultTest, StoryFindLevelPaysOnlyItsFirstWin) {
  std::vector<bool> shownComplete;
  play.setLevelEndComplete = [&](RoomManager&, bool isComplete) { shownComplete.push_back(isComplete); };
  // Played in order: a loss with 5 of 6, the first win, a replay won.
  const FindLevelGame games[] = {
      {5, GameResult::Lose, 0, false},
      {6, GameResult::Win, 50, true},
      {6, GameResult::Win, 50, true},
  };
  for (const FindLevelGame& game : games) {
    auto room = MakeRoom(BattleType::PVE);
    room->StartGame();
    room->GetSelfActorData()->FindCount = game.found;
    room->BattleEnd(true);
    EXPECT_TRUE(room->IsBattleEnd());
    EXPECT_EQ(room->GameResult, game.result) << game.found << " found";
    EXPECT_EQ(player->GetResNum(1), game.goldAfter) << game.found << " found";
    EXPECT_EQ(player->IsChapterGameIdComplete(kChapter, kChapterGame), game.completeAfter);
  }
  EXPECT_EQ(player->GetResNum(3), 1);  // the tip of the first win, once
  // The flag tells whether the game was complete before this ending, so the first win still
  // reports false and the replay reports true.
  EXPECT_EQ(shownComplete, (std::vector<bool>{false, false, true}));
}

// The unreachable co_return makes the lambda a coroutine, so the exception is raised inside the
// task and not by the call that creates it.
TEST_F(RoomResultTest, FirstWinIsPaidEvenWhenTheEndViewFailsToOpen) {
  play.openLevelEndView = []() -> platform::Task<void> {
    throw std::runtime_error("template missing");
    co_return;
  };
  auto room = MakeRoom(BattleType::PVE);
  room->StartGame();
  room->GetSelfActorData()->FindCount = 6;
  platform::LogCapture log;
  room->BattleEnd(true);
  EXPECT_TRUE(player->IsChapterGameIdComplete(kChapter, kChapterGame));
  EXPECT_EQ(player->GetResNum(1), 50);
}

// With 6 of 6 found a scored ending would be a win; passing false keeps the Lose that was set
// beforehand.
TEST_F(RoomResultTest, EndingWithoutAResultScoresAndPaysNothing) {
  auto room = MakeRoom(BattleType::PVE);
  room->StartGame();
  room->GetSelfActorData()->FindCount = 6;
  room->SetGameResult(GameResult::Lose);  // the settings view's way out
  room->BattleEnd(false);
  EXPECT_FALSE(room->IsBattleEnd());
  EXPECT_EQ(room->GameResult, GameResult::Lose);
  EXPECT_EQ(player->GetResNum(1), 0);
}

// The hooks stand for the stored progress of the chapter and work on locals. The first win takes
// 80 to 120, which passes 100 and raises the difficulty to 2, so the end data must hold the level
// from before and the level from after. The loss then reports 120 twice.
TEST_F(RoomResultTest, SearchGamePaysEveryWinAndReportsTheExperience) {
  int difficult = 1, exp = 80;
  std::vector<SearchLevelEndData> ends;
  RoomManager::Hooks.GetChapterDifficult.Set([&](int) { return difficult; });
  RoomManager::Hooks.GetChapterDifficultExp.Set([&](int) { return exp; });
  RoomManager::Hooks.AddChapterDifficultExp.Set([&](int, int add) {
    exp += add;
    if (exp >= 100) difficult = 2;
  });
  play.setSearchLevelEnd = [&](const SearchLevelEndData& end) { ends.push_back(end); };
  const GameResult results[] = {GameResult::Win, GameResult::Lose, GameResult::Win};
  for (GameResult result : results) {
    auto room = MakeRoom(BattleType::PVE, GameType::SearchLevel);
    room->StartGame();
    round->searchResult = result;
    room->BattleEnd(true);
    EXPECT_EQ(room->GameResult, result);
  }
  EXPECT_EQ(player->GetResNum(1), 60);  // 30 gold for each of the two wins
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_EQ(ends[0].LastExp, 80);
  EXPECT_EQ(ends[0].CurExp, 120);
  EXPECT_EQ(ends[0].LastLevelData->DataTemp->Difficult, 1);
  EXPECT_EQ(ends[0].CurLevelData->DataTemp->Difficult, 2);
  EXPECT_EQ(ends[1].LastExp, ends[1].CurExp);  // a loss adds nothing
}

// The load stays suspended until loaded is set, so StartGame is called while InitBattle is still
// running. It must neither start the battle early nor forget the request: one start follows once
// the round arrives.
TEST_F(RoomResultTest, StartGameWaitsForTheRoundThatIsStillLoading) {
  bool loaded = false;
  play.makeRound = [&](RoomManager&) -> platform::Task<std::unique_ptr<IScoreRound>> {
    co_await platform::WaitUntil([&] { return loaded; });
    auto next = std::make_unique<StandInRound>();
    round = next.get();
    co_return next;
  };
  std::vector<std::string> analytics;
  ServicesStandIn::Use().OnLogEvent([&](const std::string& name, const std::string& value) {
    analytics.push_back(name + ":" + value);
  });
  int battles = 0;
  GameAction<> onStartBattle([&] { ++battles; });
  EventManager::ActionOnStartBattle.Add(onStartBattle);
  RoomManager room(1, kChapter, kChapterGame, GameType::FindLevel, BattleType::PVE, {kLevel});
  room.AddActor(*player);

  engine->Routines().Start(room.InitBattle());
  room.StartGame();
  Frames(2);
  EXPECT_TRUE(room.IsInitBattleRunning());
  EXPECT_EQ(room.RoundIndex, 0);
  EXPECT_EQ(battles, 0);

  loaded = true;
  Frames(3);
  // Removed before the checks, since the action refers to the local counter.
  EventManager::ActionOnStartBattle.Remove(onStartBattle);
  EXPECT_EQ(room.RoundIndex, 1);
  EXPECT_EQ(round->startLevels, 1);
  EXPECT_EQ(battles, 1);
  EXPECT_EQ(analytics, (std::vector<std::string>{"Game_Story_Enter:101"}));
  EXPECT_TRUE(Prefs().HasKey(RoomManager::kPVPGameKey));
}

// The throw ends InitBattle, so the waiting StartGame is released but finds no round to start.
TEST_F(RoomResultTest, FailedInitBattleLeavesTheGameUnstarted) {
  play.makeRound = [](RoomManager&) -> platform::Task<std::unique_ptr<IScoreRound>> {
    throw std::runtime_error("picture missing");
    co_return nullptr;
  };
  RoomManager room(1, kChapter, kChapterGame, GameType::FindLevel, BattleType::PVE, {kLevel});
  room.AddActor(*player);
  platform::LogCapture log;
  engine->Routines().Start(room.InitBattle());
  room.StartGame();
  Frames(2);
  EXPECT_FALSE(room.IsInitBattleRunning());
  EXPECT_EQ(room.RoundIndex, 0);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "not prepared"));
}

TEST_F(RoomResultTest, CreatedRoomIsReleasedAndGameManagerSavesThroughTheFlush) {
  GameManager::InstallHook(GameStage::PlayerInfoSave,
                       [this](GameManager&) { player->OnSerializable(&Prefs()); });
  GameScenes::Boot(*engine);  // a lookup makes nothing: the game's own scenes make the manager
  Frames(3);
  GameManager* game = GameManager::Instance();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->IsInit());
  play.makeRound = [this](RoomManager&) -> platform::Task<std::unique_ptr<IScoreRound>> {
    auto next = std::make_unique<StandInRound>();
    round = next.get();
    // The release destroys the round, so its exit is counted in the fixture, where it can still be
    // read.
    round->exits = &exits;
    co_return next;
  };
  // This shared pointer keeps the room alive after the manager lets go of it, so its emptied lists
  // can be checked. Creating the room costs 2 of the player's 5 power.
  auto room =
      RoomManager::CreateRoom(1, kChapter, kChapterGame, GameType::FindLevel, BattleType::PVE, {}, {kLevel});
  ASSERT_EQ(game->RoomManager(), room);
  ASSERT_NE(room->GetSelfActorData(), nullptr);
  EXPECT_EQ(player->GetResNum(0), 3);  // the chapter game's power
  game->StartGame();
  ASSERT_EQ(room->RoundIndex, 1);
  player->AddRes(1, 7, false);
  auto& store = dynamic_cast<platform::MemoryPreferenceStore&>(Prefs());
  // A baseline, because booting and creating the room may have flushed already. The 7 gold added
  // above is the change that the release has to save.
  const int flushes = store.FlushCount();

  game->BattleRelease(false, true);

  EXPECT_EQ(game->RoomManager(), nullptr);
  EXPECT_TRUE(room->DicActorBattleData.empty());
  EXPECT_TRUE(room->ListActorResult.empty());
  EXPECT_EQ(room->Round(), nullptr);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(store.FlushCount(), flushes + 1);
  EXPECT_FALSE(store.HasPendingChanges());
  EXPECT_NE(store.GetString("PlayerInfoDataJson", "").find("\"1\":7"), std::string::npos);
}

}  // namespace
}  // namespace room_test

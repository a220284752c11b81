// The end of a versus round: who goes on, who has lost, what a won match
// credits, and the round-end board's snapshot and its grey rule. Rooms of the
// room tests' fixture with a stand-in round; the board is read as data.
#include "RoomFixture.h"
#include "player/PlayerInfo.h"
#include "versus/MatchEndController.h"
#include "versus/UIMatchEndView.h"
#include "versus/UIRoundEndView.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using room_test::RoomFixture;

class MatchEndTest : public RoomFixture {
 protected:
  // Robots -1, -2, ... first and the player last, as matchmaking hands them over.
  std::shared_ptr<RoomManager> VersusRoom(int robots) {
    auto room = MakeRoomFor(BattleType::PVP);
    for (int i = 1; i <= robots; ++i) room->AddActorBattleData(Robot(-i));
    room->AddActor(*player);
    return room;
  }

  // One round played to these find scores and scored, as the last find and the time-up do.
  static void PlayRound(RoomManager& room, const std::map<int, int>& findScore) {
    room.StartGame();
    for (const auto& [id, score] : findScore) room.GetActorData(id)->FindScore = score;
    room.ActorSort();
    room.ResultPVP();
  }

  MatchEndController controller;
};

TEST_F(MatchEndTest, TheRoundDecidesWhetherThePlayerGoesOnHasLostOrHasWon) {
  struct Case {
    const char* what;
    int robots;
    std::map<int, int> findScore;
    bool matchEnd;
    GameResult result;
  };
  const Case cases[] = {
      {"four, the player second: the final round follows", 3, {{-1, 50}, {1001, 40}, {-2, 30}, {-3, 20}}, false,
       GameResult::Win},
      {"four, the player third: lost", 3, {{-1, 50}, {-2, 40}, {1001, 30}, {-3, 20}}, true, GameResult::Lose},
      {"three, the player last: lost", 2, {{-1, 50}, {-2, 40}, {1001, 30}}, true, GameResult::Lose},
      {"two, the player second: lost in one round", 1, {{-1, 50}, {1001, 40}}, true, GameResult::Lose},
      {"two, the player first: won in one round", 1, {{-1, 40}, {1001, 50}}, true, GameResult::Win},
  };
  for (const Case& c : cases) {
    auto room = VersusRoom(c.robots);
    PlayRound(*room, c.findScore);
    controller.DecideRound(*room);
    EXPECT_EQ(controller.isMatchEnd, c.matchEnd) << c.what;
    EXPECT_EQ(room->GameResult, c.result) << c.what;
  }
  // Only the match won in one round was credited: 50 + 40 for first place.
  EXPECT_EQ(player->WinCount, 1);
  EXPECT_EQ(player->CumulativeScore, 90);
}

TEST_F(MatchEndTest, AFinalRoundWonCreditsTheTotalOfBothRounds) {
  auto room = VersusRoom(3);
  player->CumulativeScore = 500;
  player->BestScore = 120;
  // Round 1: second with 40 + 30 = 70; the two last are out.
  PlayRound(*room, {{-1, 50}, {1001, 40}, {-2, 30}, {-3, 20}});
  controller.DecideRound(*room);
  ASSERT_FALSE(controller.isMatchEnd);
  EXPECT_EQ(player->WinCount, 0) << "nothing is credited before the match ends";
  // The final round: first with 50 + 40 = 90.
  PlayRound(*room, {{-1, 45}, {1001, 50}});
  ASSERT_EQ(room->RoundIndex, 2);
  EXPECT_EQ(room->DicRoundScore, (std::map<int, int>{{1, 70}, {2, 90}}));
  controller.DecideRound(*room);
  EXPECT_TRUE(controller.isMatchEnd);
  EXPECT_EQ(room->GameResult, GameResult::Win);
  EXPECT_EQ(player->WinCount, 1);
  EXPECT_EQ(player->CumulativeScore, 660) << "OnWin(160)";
  EXPECT_EQ(player->BestScore, 160);

  // The win view shows both rounds and their sum.
  const UIMatchEndView::Result result = UIMatchEndView::Result::From(*room, player.get());
  EXPECT_TRUE(result.isWin);
  EXPECT_EQ(result.roundScore, (std::map<int, int>{{1, 70}, {2, 90}}));
  EXPECT_EQ(result.Total(), 160);
  EXPECT_EQ(result.name, "侦探");
}

TEST_F(MatchEndTest, AFinalRoundLostCreditsNothing) {
  auto room = VersusRoom(3);
  PlayRound(*room, {{-1, 50}, {1001, 40}, {-2, 30}, {-3, 20}});
  controller.DecideRound(*room);
  PlayRound(*room, {{-1, 60}, {1001, 50}});
  controller.DecideRound(*room);
  EXPECT_TRUE(controller.isMatchEnd);
  EXPECT_EQ(room->GameResult, GameResult::Lose);
  EXPECT_EQ(player->WinCount, 0);
  EXPECT_EQ(player->CumulativeScore, 0);
  EXPECT_FALSE(UIMatchEndView::Result::From(*room, player.get()).isWin);
}

TEST_F(MatchEndTest, TheBoardFillsInTheStartOrderAndRanksBestFirst) {
  auto room = VersusRoom(3);
  PlayRound(*room, {{-1, 50}, {1001, 40}, {-2, 30}, {-3, 20}});
  const UIRoundEndView::Board board = UIRoundEndView::Board::From(*room);
  EXPECT_EQ(board.roundIndex, 1);
  EXPECT_EQ(board.playerId, 1001);
  std::vector<int> order;
  for (const auto& entry : board.startOrder) order.push_back(entry.id);
  EXPECT_EQ(order, (std::vector<int>{-1, -2, -3, 1001})) << "the round started with the player last";
  EXPECT_EQ(board.ranking, (std::vector<int>{-1, 1001, -2, -3}));
  // The eliminated keep their line on the board: 20 + 20 for third place.
  EXPECT_EQ(board.startOrder[1].findScore, 30);
  EXPECT_EQ(board.startOrder[1].roundRewardScore, 20);
  EXPECT_EQ(board.startOrder[1].scoreTotal, 50);
  EXPECT_EQ(board.startOrder[3].scoreTotal, 70);
}

// The round end is signalled once the round is scored and the last are out,
// so what it decides and the board it makes do not hang on the order of the
// room's steps: the two last have left, the board still shows all four.
TEST_F(MatchEndTest, TheRoundEndIsSignalledOnceTheRoundIsScoredAndTheLastAreOut) {
  auto room = VersusRoom(3);
  std::size_t inRoom = 0;
  UIRoundEndView::Board board;
  int reward = -1;
  // What the room's match sees of it as it is told.
  struct Probe : IRoundEnd {
    std::function<void()> told;
    void OnRoundEnd() override { told(); }
  };
  auto probe = std::make_unique<Probe>();
  probe->told = [&] {
    inRoom = room->DicActorBattleData.size();
    board = UIRoundEndView::Board::From(*room);
    reward = room->GetActorData(1001)->RoundRewardScore;
  };
  room->SetRoundEnd(std::move(probe));
  PlayRound(*room, {{-1, 50}, {1001, 40}, {-2, 30}, {-3, 20}});
  EXPECT_EQ(inRoom, 2u);
  EXPECT_EQ(board.startOrder.size(), 4u);
  EXPECT_EQ(board.ranking, (std::vector<int>{-1, 1001, -2, -3}));
  EXPECT_GT(reward, 0) << "the round reward is paid before the signal";
  EXPECT_FALSE(room->IsBattleEnd()) << "the player second of four goes on";
}

TEST_F(MatchEndTest, TheOutTurnGreyTwoOfThreeOrFourGoOnOneOfTwoWins) {
  struct Case {
    int count, rank;
    bool out;
  };
  const Case cases[] = {{4, 1, false}, {4, 2, false}, {4, 3, true}, {4, 4, true}, {3, 3, true},
                        {2, 1, false}, {2, 2, true},  {1, 1, false}};
  for (const Case& c : cases)
    EXPECT_EQ(UIRoundEndView::IsOut(c.count, c.rank), c.out) << c.count << " actors, place " << c.rank;
}

}  // namespace

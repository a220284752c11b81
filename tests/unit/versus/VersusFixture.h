// VersusFixture: robots on a room of their own. The room's round is a
// stand-in whose clock the test sets; the robots' routines run on a runner
// the test steps one game second at a time, and the robots' view of the game
// (clock, time changes, round end) is recorded.
#pragma once

#include "RoomFixture.h"
#include "RowText.h"
#include "battle/room/RoomManager.h"
#include "platform/routine/RoutineRunner.h"
#include "tables/modules/MatchRobotDataModule.h"
#include "tables/modules/RobotBehaverDataModule.h"
#include "tables/modules/RobotDataModule.h"
#include "versus/RobotManager.h"

#include <memory>
#include <string>
#include <vector>

namespace versus_test {

inline std::shared_ptr<RobotBehaverDataItem> Behaver(int id, int type, const std::string& timetable) {
  auto row = std::make_shared<RobotBehaver_Item>();
  row->ID = id;
  row->behaviorType = type;
  row->behavior = RowText(timetable);
  return std::make_shared<RobotBehaverDataItem>(row);
}

inline std::shared_ptr<Robot_Item> RobotRow(int id, int level, const std::string& behavers) {
  auto row = std::make_shared<Robot_Item>();
  row->ID = id;
  row->Name = RowText("robot" + std::to_string(id));
  row->Icon = RowText("head_" + std::to_string(id));
  row->RobotLevel = level;
  row->RobotBehaver = RowText(behavers);
  return row;
}

inline std::shared_ptr<MatchRobot_Item> MatchRow(int id, int from, int to, const std::string& levels,
                                                 const std::string& weights) {
  auto row = std::make_shared<MatchRobot_Item>();
  row->ID = id;
  row->UserIndexMax = from;
  row->UserIndexMin = to;
  row->RobotID = RowText(levels);
  row->RobotWeight = RowText(weights);
  return row;
}

// What the robots did to the game.
struct RoundLog {
  bool versus = true;
  int allGameTime = 120;
  int gameTime = 120;
  platform::DateTime now{2027, 1, 1, 12, 0, 0};
  std::vector<int> timeChanges;
  int endGames = 0;
  bool clockPaused = false;
};

class VersusFixture : public room_test::RoomFixture {
 public:
  static constexpr int kLevelId = 31;

  void SetUp() override {
    room_test::RoomFixture::SetUp();
    room = std::make_unique<RoomManager>(1, 0, 0, GameType::FindLevel, BattleType::PVP, std::vector<int>{});
    auto round = std::make_unique<room_test::StandInRound>();
    stand = round.get();
    stand->steps = 0;
    room->SetRound(std::move(round));
  }

  RobotRound Round() {
    RobotRound round;
    round.IsVersusRoom = [this] { return log.versus; };
    round.AllGameTime = [this] { return log.allGameTime; };
    round.GameTime = [this] { return log.gameTime; };
    round.BattleTimeChange = [this](int change) {
      log.timeChanges.push_back(change);
      log.gameTime += change;
    };
    round.EndGame = [this] { ++log.endGames; };
    round.PauseClock = [this] { log.clockPaused = true; };
    round.Now = [this] { return log.now; };
    round.PlayerId = [] { return 1001; };
    return round;
  }

  // A card in the room whose pool offers `groups` groups of one picture.
  std::shared_ptr<ActorBattleData> Card(int id, int groups = 30) {
    auto card = std::make_shared<ActorBattleData>(std::make_shared<ActorInfo>(id, "robot", "head_1"));
    room->AddActorBattleData(card);
    for (int group = 1; group <= groups; ++group) {
      stand->marks.insert({kLevelId, group});
      card->AddIndexPool(kLevelId, group);
    }
    return card;
  }

  // One game second of the runner, and of the game clock.
  void Second() {
    ++seconds;
    log.now = log.now.AddSeconds(1);
    runner.Update(seconds, seconds);
  }

  platform::RoutineRunner runner;
  double seconds = 0;
  RoundLog log;
  std::unique_ptr<RoomManager> room;
  room_test::StandInRound* stand = nullptr;
};

}  // namespace versus_test

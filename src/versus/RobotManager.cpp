/*
 * Draws the robots of a match and keeps their thinking in step with the round.
 * GetRobotByPlayerIndexRang fills listRobotInfo, and from then on the bus events drive the robots
 * in that map; it has to be filled before a round starts, since StartRobotThink reaches only
 * robots already in it. isRoundRunning, isNetLost and offlineTime carry the state between events:
 * a loss stamps the time, and the return turns the gap into a shorter clock and skipped robot
 * steps. Facts about the round come through round_, whose callbacks may be left empty.
 */
#include "versus/RobotManager.h"

#include "battle/room/ActorBattleData.h"
#include "foundation/EventManager.h"
#include "foundation/GameTool.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

namespace {

// Bounds the random draw for one robot, which would otherwise never end once all robots of a level
// are taken.
constexpr int kDrawTries = 200;

}  // namespace

RobotManager::RobotManager(std::shared_ptr<MatchRobotDataModule> matchRobotDataModule,
                           std::shared_ptr<RobotDataModule> robotDataModule, platform::RoutineRunner& runner,
                           RobotRound round)
    : _matchRobotDataModule(std::move(matchRobotDataModule)),
      _robotDataModule(std::move(robotDataModule)),
      runner_(runner),
      round_(std::move(round)) {
  Subscribe(true);
}

RobotManager::~RobotManager() {
  // The bus outlives the manager: no handler is left behind.
  Subscribe(false);
}

// A new event needs its line in both branches, or the bus keeps a handler to a destroyed manager.
void RobotManager::Subscribe(bool on) {
  auto start = GameAction<>::Bind(this, &RobotManager::InstanceOnActionOnStartGame);
  auto battle = GameAction<>::Bind(this, &RobotManager::InstanceOnActionOnStartBattle);
  auto end = GameAction<>::Bind(this, &RobotManager::InstanceOnActionOnBattleEnd);
  auto release = GameAction<>::Bind(this, &RobotManager::InstanceOnActionOnBattleRelease);
  auto eliminate =
      GameAction<const std::vector<int>&>::Bind(this, &RobotManager::InstanceOnActionOnEliminateActor);
  auto net = GameAction<bool>::Bind(this, &RobotManager::InstanceOnActionOnHaveNetChange);
  if (on) {
    EventManager::ActionOnStartGame.Add(start);
    EventManager::ActionOnBattleEnd.Add(end);
    EventManager::ActionOnStartBattle.Add(battle);
    EventManager::ActionOnBattleRelease.Add(release);
    EventManager::ActionOnEliminateActor.Add(eliminate);
    EventManager::ActionOnHaveNetChange.Add(net);
  } else {
    EventManager::ActionOnStartGame.Remove(start);
    EventManager::ActionOnBattleEnd.Remove(end);
    EventManager::ActionOnStartBattle.Remove(battle);
    EventManager::ActionOnBattleRelease.Remove(release);
    EventManager::ActionOnEliminateActor.Remove(eliminate);
    EventManager::ActionOnHaveNetChange.Remove(net);
  }
}

// --- choosing the robots of a match ---

std::vector<std::shared_ptr<ActorBattleData>> RobotManager::GetRobotByPlayerIndexRang(int playerIndex) {
  std::vector<std::shared_ptr<ActorBattleData>> result;
  // Cleared before the early returns, so a failed draw leaves no robots from the last match.
  // Destroying them stops their routines.
  listRobotInfo.clear();
  auto row = _matchRobotDataModule ? _matchRobotDataModule->GetDataByPlayerIndexRange(playerIndex) : nullptr;
  if (!row || !_robotDataModule) {
    platform::Log::Warning("RobotManager: no MatchRobot row covers the player index {}; no robots", playerIndex);
    return result;
  }
  platform::Random::Seed(static_cast<uint32_t>(platform::DateTime::Now().Ticks()));
  // The upper bound is left out, so this gives 1, 2 or 3.
  int count = platform::Random::Range(1, kMaxRobots + 1);
  const int levelCount = static_cast<int>(row->listRobotId.size());
  if (count > levelCount) {
    platform::Log::Warning("RobotManager: MatchRobot row {} lists {} levels; {} robots instead of {}",
                           row->DataTemp->ID, levelCount, levelCount, count);
    count = levelCount;
  }
  std::optional<std::vector<int>> levels =
      GameTool::GetRandomIdByWeight(&row->listRobotId, row->listRobotWeight, count, true);
  if (!levels) {
    platform::Log::Warning("RobotManager: MatchRobot row {} has unusable levels or weights; no robots",
                           row->DataTemp->ID);
    return result;
  }
  for (int level : *levels) {
    std::vector<std::shared_ptr<RobotDataItem>> candidates = _robotDataModule->GetListRobotByLevel(level);
    std::shared_ptr<RobotDataItem> taken;
    // Draws with repetition until a robot not yet in the match turns up. At most two are taken by
    // now, so a level with three or more different robots practically always gives one, while a
    // level whose robots are all taken uses up the tries.
    for (int tries = 0; tries < kDrawTries && !candidates.empty(); ++tries) {
      auto& candidate = candidates[platform::Random::Range(0, static_cast<int>(candidates.size()))];
      if (!listRobotInfo.contains(-candidate->DataTemp->ID)) {
        taken = candidate;
        break;
      }
    }
    if (!taken) {
      platform::Log::Warning("RobotManager: level {} has no robot left for this match; one robot fewer", level);
      continue;
    }
    const auto& data = *taken->DataTemp;
    // The negated row ID serves as actor id and map key: row 7 plays as -7. The check for taken
    // robots above depends on the same sign.
    auto info = std::make_shared<ActorInfo>(-data.ID, data.Name.str(), data.Icon.str());
    auto card = std::make_shared<ActorBattleData>(std::move(info));
    result.push_back(card);
    auto pick = [this](int myId) { return GetRandomRobotId(myId); };
    listRobotInfo[-data.ID] = std::make_unique<Robot>(card, taken, runner_, pick);
  }
  return result;
}

int RobotManager::GetRandomRobotId(int myId) {
  const int playerId = round_.PlayerId ? round_.PlayerId() : 0;
  // With three robots, each aims at the player in about 50 of 100 draws and at each of the other
  // two in about 25.
  if (platform::Random::Range(0, 100) < 50 || listRobotInfo.size() == 1) return playerId;
  std::vector<int> others;
  for (const auto& [id, robot] : listRobotInfo)
    if (id != myId) others.push_back(id);
  if (others.empty()) return playerId;
  return others[platform::Random::Range(0, static_cast<int>(others.size()))];
}

// --- thinking ---

void RobotManager::StartRobotThink() {
  const int allGameTime = round_.AllGameTime ? round_.AllGameTime() : 0;
  for (auto& [id, robot] : listRobotInfo) robot->StartThink(allGameTime);
}
void RobotManager::PauseRobotThink() {
  for (auto& [id, robot] : listRobotInfo) robot->PauseThink();
}
void RobotManager::ResumeRobotThink() {
  for (auto& [id, robot] : listRobotInfo) robot->ResumeThink();
}
void RobotManager::StopRobotThink() {
  for (auto& [id, robot] : listRobotInfo) robot->StopThink();
}
void RobotManager::MoveStep(float seconds) {
  for (auto& [id, robot] : listRobotInfo) robot->MoveStep(seconds);
}

// --- events ---

void RobotManager::InstanceOnActionOnStartBattle() {
  if (!round_.IsVersusRoom || !round_.IsVersusRoom()) return;
  isRoundRunning = true;
  // Started first and paused after: PauseThink acts only on a running routine, so the reverse
  // order would leave the robots thinking offline.
  StartRobotThink();
  if (!isNetLost) return;
  PauseRobotThink();
  if (round_.Now) offlineTime = round_.Now();
  if (round_.PauseClock) round_.PauseClock();
}

void RobotManager::InstanceOnActionOnBattleEnd() {
  isRoundRunning = false;
  StopRobotThink();
}

void RobotManager::InstanceOnActionOnEliminateActor(const std::vector<int>& listDelete) {
  for (int id : listDelete) {
    auto robot = listRobotInfo.find(id);
    if (robot == listRobotInfo.end()) continue;
    robot->second->StopThink();
    listRobotInfo.erase(robot);
  }
}

void RobotManager::InstanceOnActionOnHaveNetChange(bool isHaveNet) {
  isNetLost = !isHaveNet;
  if (!isHaveNet) {
    PauseRobotThink();
    if (round_.Now) offlineTime = round_.Now();
    return;
  }
  // Outside a round only isNetLost changes, which lets the next round start unpaused.
  if (!isRoundRunning || listRobotInfo.empty()) return;
  const platform::DateTime now = round_.Now ? round_.Now() : offlineTime;
  // Whole seconds, and zero if the clock went backwards, so a return never adds time to the round.
  const double away = std::max(0.0, std::trunc((now - offlineTime).TotalSeconds()));
  // Capped before the cast, because converting a double beyond the int range is undefined.
  const int elapsed = static_cast<int>(std::min(away, 2147483647.0));
  const int left = round_.GameTime ? round_.GameTime() : 0;
  // Equal counts as run out: 40 s away with 40 s left ends the round without catching the robots
  // up.
  if (elapsed >= left) {
    if (round_.EndGame) round_.EndGame();
    return;
  }
  if (round_.BattleTimeChange) round_.BattleTimeChange(-elapsed);
  // With 25 s away and 90 s left, the clock drops by 25 and a behaviour on 20 s windows takes one
  // step before its routine goes on.
  MoveStep(static_cast<float>(elapsed));
  ResumeRobotThink();
}

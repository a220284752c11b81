/*
 * Turns an actor's finds into points and reports them to the round in play. AddFindCount settles
 * which group was found, has the round confirm its mark, adds the points, then lets the round
 * check for its end and the room re-sort. The round is looked up through the room on every call,
 * so the card keeps no pointer to a round that may be gone.
 */
#include "battle/room/ActorBattleData.h"

#include "battle/room/IScoreRound.h"
#include "battle/room/RoomManager.h"
#include "battle/room/ScoreRules.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <utility>

ActorBattleData::ActorBattleData(std::shared_ptr<::ActorInfo> actorInfo) : ActorInfo(std::move(actorInfo)) {
  if (!ActorInfo) platform::Log::Error("ActorBattleData: made without an actor");
}

IScoreRound* ActorBattleData::Round() const {
  return room ? room->Round() : nullptr;
}

void ActorBattleData::AddIndexPool(int levelId, int groupIndex) {
  // A group offered twice is kept once, so it cannot be drawn twice from one offer.
  std::vector<int>& groups = dicIndexPool[levelId];
  if (std::find(groups.begin(), groups.end(), groupIndex) == groups.end()) groups.push_back(groupIndex);
}

int ActorBattleData::DrawGroupIndex(int& levelId) {
  // Needs a pool that is not empty, which AddFindCount checks first. The level goes back through
  // the reference: with {7: [2, 5]}, level 0 becomes 7, and drawing 5 leaves [2].
  if (levelId == 0) levelId = dicIndexPool.begin()->first;
  auto level = dicIndexPool.find(levelId);
  if (level == dicIndexPool.end() || level->second.empty()) return 0;
  std::vector<int>& groups = level.value();
  auto at = groups.begin() + platform::Random::Range(0, static_cast<int>(groups.size()));
  int groupIndex = *at;
  groups.erase(at);
  // Dropping an emptied level keeps the first entry one that still has groups; erase preserves the
  // order of the rest. The groups reference is invalid afterwards.
  if (groups.empty()) dicIndexPool.erase(level);
  return groupIndex;
}

void ActorBattleData::AddFindCount(int addNum, int levelId, int groupIndex) {
  if (dicIndexPool.empty()) return;
  IScoreRound* round = Round();
  // Between rounds, after elimination or release a robot's timetable may still run.
  if (round == nullptr) return;
  const int actorId = ID();
  if (groupIndex == 0) {
    groupIndex = DrawGroupIndex(levelId);
    if (groupIndex == 0) return;
  }
  if (groupIndex >= 1) {
    if (!round->HasFindMarkItem(levelId, groupIndex)) {
      platform::Log::Error("ActorBattleData: level {} has no mark for group {}; the find of actor {} stops",
                           levelId, groupIndex, actorId);
      return;
    }
    FindCount += addNum;
    FindCountByCurFindItem += addNum;
    // Two items on a level of difficulty 3 add 6 points.
    FindScore += addNum * round->GetLevelDifficulty(levelId);
    // Called after the counts are raised, so a handler that reads this card sees the new find.
    round->OnActorFind(actorId, levelId, groupIndex);
  }
  TimeScore += ScoreRules::TimePoints(round->GameTime(), round->AllGameTime(), round->GameTimeInsertTotal());
  round->CheckGameEnd(FindCount);
  room->ActorSort();
}

void ActorBattleData::OnAddSearchElement(int groupIndex) {
  if (room == nullptr || ID() != room->PlayerId()) return;
  if (IScoreRound* round = Round()) round->OnCheckSearch(groupIndex);
}

void ActorBattleData::UseItem(int itemId, int target) {
  if (IScoreRound* round = Round()) round->UseGameItem(itemId, ID(), target);
}

void ActorBattleData::Reset() {
  // Until AddIndexPool fills the pool again, AddFindCount returns at once.
  dicIndexPool.clear();
  FindCount = 0;
  FindCountByCurFindItem = 0;
  FindScore = 0;
  TimeScore = 0;
  RoundRewardScore = 0;
}

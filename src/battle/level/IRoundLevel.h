// IRoundLevel: what a round plays, as its battle manager and the room's
// scoring see it: the pictures of a find level (LevelManager) or the picture
// of a search game (SearchLevelManager, battle/search/). The round holds one
// of the two and asks it through this, so nothing chooses between them.
//
//   IRoundLevel* level = battle.Level();            // nullptr before Init
//   co_await level->LoadLevel();                    // everything loaded, hidden
//   battle.AllGameTime = level->LevelTime();        // the round's time budget
//   level->StartLevel();                            // shown, countdown on
//   if (level->HasFindMarkItem(levelId, group)) ...  // a find level's mark
//   platform::Node* hint = level->TipTarget();      // where the tip item points
//   level->ReleaseLevelItem();                      // the round is left
//
// A find level has no search targets (OnCheckSearch logs, SearchResult is a
// loss, SearchCount 0); a search game has no marks (HasFindMarkItem false,
// FindTotal 0, never all found).
#pragma once

#include "foundation/GameResult.h"
#include "platform/routine/Task.h"

namespace platform {
class Node;
}

class IRoundLevel {
 public:
  virtual ~IRoundLevel() = default;

  virtual platform::Task<void> LoadLevel() = 0;
  // The round's time budget in seconds, from the loaded rows.
  virtual int LevelTime() const = 0;
  virtual void StartLevel() = 0;
  virtual void ReleaseLevelItem() = 0;

  // Find levels: the marks, the level's difficulty, every item of every
  // picture, "all found", the end check, and the player's find moving the strip on.
  virtual bool HasFindMarkItem(int levelId, int groupIndex) const = 0;
  virtual int GetLevelDifficulty(int levelId) const = 0;
  virtual int FindTotal() const = 0;
  virtual bool IsAllFound(int findCount) const = 0;
  virtual bool CheckGameEnd(int findCount) = 0;
  virtual void OnPlayerFind() = 0;

  // Search games: the player's completed group, the result, how many targets are asked.
  virtual void OnCheckSearch(int groupIndex) = 0;
  virtual GameResult SearchResult() const = 0;
  virtual int SearchCount() const = 0;

  // Where the tip item's hint goes: the first thing left to find; nullptr when none.
  virtual platform::Node* TipTarget() const = 0;
};

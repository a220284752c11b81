// MatchingHooks: what matchmaking asks of a later folder: the rank page's
// matching button, search time and cool-down text. The rank page's install
// sets them on VersusStages::Hooks; each is set once, and an empty hook is
// skipped. What the versus folder answers itself is IMatchingGame.
//
//   VersusStages::Hooks.RefreshMatchingCD.Set([] { rank->RefreshMatchingCD(); });
#pragma once

#include "foundation/Hook.h"

struct MatchingHooks {
  // RankController.RefreshMatchingCD, UIRankView.ChangeMatchState and RefreshMatchingDuration.
  Hook<void()> RefreshMatchingCD;
  Hook<void()> ChangeMatchState;
  Hook<void(int matchDuration)> RefreshMatchingDuration;
};

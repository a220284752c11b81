// IRoundEnd: what a versus round leads to once its room has scored it and
// the last are out: the match (versus/MatchEndController), made with its
// room and owned by it. The room knows it only through this; a room without
// one (alone, or a test's) just scores.
//
//   room->SetRoundEnd(std::make_unique<MatchEndController>(*room));   // matchmaking
//   ...                              // RoomManager::ResultPVP, round scored:
//   if (IRoundEnd* end = RoundEnd()) end->OnRoundEnd();
#pragma once

class IRoundEnd {
 public:
  virtual ~IRoundEnd() = default;

  // The round is scored and the eliminated are out of the room: the round's
  // end runs (the board, the countdown, the next round or the match's end).
  virtual void OnRoundEnd() = 0;
};

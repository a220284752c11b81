// IActor: anyone who plays a game of the room: the local player and every
// robot. The room and the battle views only need to tell actors apart.
//
//   void Highlight(const IActor& actor) { if (actor.GetID() == 1001) ... }
#pragma once

class IActor {
 public:
  virtual ~IActor() = default;
  // The actor id: 1001 for the player, the negated robot table id for robots.
  virtual int GetID() const = 0;
};

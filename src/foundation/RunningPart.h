// RunningPart: the running game's one instance of a part of GameManager,
// found without the manager. The manager makes its parts current when it is
// the game's (never a duplicate's) and clears them when it goes; before and
// after, Instance() is nullptr.
//
//   class GameClock : public RunningPart<GameClock> { ... };
//   clock.MakeCurrent(true);                  // GameManager::Awake
//   GameClock* clock = GameClock::Instance();
#pragma once

template <typename T>
class RunningPart {
 public:
  static T* Instance() { return current; }

  void MakeCurrent(bool isCurrent) {
    T* self = static_cast<T*>(this);
    if (isCurrent)
      current = self;
    else if (current == self)
      current = nullptr;
  }

 private:
  static inline T* current = nullptr;
};

// SingleBase: the base of the game's plain singletons (UIManager, SoundManager,
// PopupBoxManager...): one instance per class, made with its default
// constructor on first use and never replaced. Main thread only, no lock.
//
//   class SoundManager : public SingleBase<SoundManager> { ... };
//   SoundManager::getInstance().PlaySound(SoundName::Button, false);
#pragma once

#include <memory>

template <typename T>
class SingleBase {
 public:
  static T& getInstance() {
    if (!instance) instance = std::make_unique<T>();
    return *instance;
  }

 protected:
  SingleBase() = default;

  static inline std::unique_ptr<T> instance;
};

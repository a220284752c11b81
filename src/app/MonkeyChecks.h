// MonkeyChecks: what must hold after every frame of the game played at
// random (see platform/harness/Monkey.h):
// - no resource of the player below 0;
// - a round's clock never below 0 and never above its budget (the level's
//   time plus what items and resurrections added; the clock only runs down
//   or jumps up by such an addition);
// - at most one room alive;
// - the loading view never back once the boot has closed it;
// - no error in the log (playing cannot cause one).
//
//   MonkeyChecks checks(game);
//   platform::MonkeyReport report = platform::Monkey(game, options).Run(std::ref(checks));
#pragma once

#include "platform/core/Log.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class GameHarness;
}
class BattleManager;
class IRoomManager;

class MonkeyChecks {
 public:
  // The smallest step up of a round's clock that is an addition (an item, a
  // resurrection); anything smaller is a clock running the wrong way.
  static constexpr int kSmallestAddition = 5;

  explicit MonkeyChecks(platform::GameHarness& game);
  std::optional<std::string> operator()();

 private:
  std::optional<std::string> Resources() const;
  std::optional<std::string> Clock();
  std::optional<std::string> Rooms();
  std::optional<std::string> LoadingView();
  std::optional<std::string> Errors();

  platform::GameHarness& game_;
  platform::LogCapture log_;
  size_t linesSeen_ = 0;
  bool booted_ = false;
  std::vector<std::weak_ptr<IRoomManager>> rooms_;
  const BattleManager* battle_ = nullptr;
  int lastTime_ = 0;
  int added_ = 0;
  bool running_ = false;
};

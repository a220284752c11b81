// Monkey: plays the headless game at random for a stretch of game time: it
// taps a random visible, interactable button or toggle, or a random point of
// the screen (the pictures), waits a random few frames, and now and then
// sends the app to the background and back. After every frame it asks the
// caller's check; the first answer that is not empty ends the run as a
// violation. The same seed plays the same game.
//
//   platform::Monkey monkey(game, {.seed = 7, .seconds = 30 * 60});
//   platform::MonkeyReport report = monkey.Run([&]() -> std::optional<std::string> {
//     if (Gold() < 0) return "negative gold";
//     return std::nullopt;
//   });
//   std::cout << report.Summary() << "\n";
//
// The engine's own views are all it knows: what counts as wrong is the
// caller's (the game's checks live in app/).
#pragma once

#include "platform/core/Math.h"

#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>

namespace platform {

class GameHarness;
class Node;

struct MonkeyOptions {
  unsigned seed = 1;
  double seconds = 60;         // of game time
  double pointShare = 0.35;    // of taps that go to a random point instead of a button
  double pauseShare = 0.01;    // of actions that send the app to the background for a while
  int longestWaitFrames = 90;  // between actions
};

struct MonkeyReport {
  unsigned seed = 0;
  long frames = 0;
  long buttonTaps = 0;
  long pointTaps = 0;
  long pauses = 0;
  std::set<std::string> views;  // the names of the views it saw open
  std::optional<std::string> violation;
  long violationFrame = 0;

  std::string Summary() const;
};

class Monkey {
 public:
  using Check = std::function<std::optional<std::string>()>;

  Monkey(GameHarness& game, MonkeyOptions options);
  MonkeyReport Run(const Check& check);

 private:
  // Frames advanced one by one, checked after each; false once something broke or the game quit.
  bool Advance(int frames, const Check& check);
  bool Tap(Vec2 screen, const Check& check);
  std::optional<Vec2> RandomButton();
  Vec2 RandomPoint();
  void NoteViews();

  GameHarness& game_;
  MonkeyOptions options_;
  std::mt19937 random_;
  MonkeyReport report_;
};

}  // namespace platform

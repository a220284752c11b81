// GameHarness: the game booted headless for tests and scripts. Time moves
// only when told to (a virtual clock, 1/60 s per frame), taps go through the
// real input path (raycast, blocking masks, handlers), and nodes are named by
// paths (see NodePath.h).
//
//   platform::GameHarness game;                       // in-memory store, first scene loaded
//   game.AdvanceSeconds(1.5);
//   ASSERT_TRUE(game.Tap("UIRoot/**/btnStart"));
//   game.TapAtCanvas({540, 960});                      // the canvas centre, whatever is there
//   ASSERT_TRUE(game.Type("**/inputName", "林小满"));
//   EXPECT_EQ(game.ReadText("**/lblTitle"), "侦探");
//   EXPECT_EQ(game.IsVisible("**/UIMainView"), true);
//   game.Pause(true);                                  // the background save point
//   game.SetNetwork(false);                            // the device loses its network
//   game.Screenshot("shots/main.png");
#pragma once

#include "platform/engine/Engine.h"
#include "platform/harness/HarnessOptions.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Node;

class GameHarness {
 public:
  explicit GameHarness(HarnessOptions options = {});
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  Engine& GetEngine() { return *engine_; }

  void AdvanceFrames(int frames);
  // Whole frames: the seconds times 60, rounded to the nearest frame.
  void AdvanceSeconds(double seconds);

  Node* Find(std::string_view path) const;
  std::vector<Node*> FindAll(std::string_view path) const;

  // Pointer down, a frame, pointer up, a frame, at the node's centre. False
  // (logged) when nothing matches or the node is hidden: a player cannot tap
  // what is not shown. What the tap hits is up to the raycast.
  bool Tap(std::string_view path);
  // A tap at a canvas point (canvas units, y up from the lower-left corner).
  void TapAtCanvas(Vec2 canvas);
  // Taps the input field at the path (which focuses it, if the tap reaches
  // it), clears it, types `text` as one input and presses Return. False
  // (logged) when nothing matches, the node has no input field or the tap
  // did not focus it.
  bool Type(std::string_view path, std::string_view text);
  // Taps every match in hierarchy order; answers how many there were.
  int TapAll(std::string_view path);
  // Presses the node's centre and moves by (dx, dy) screen pixels, y down,
  // over several frames, then releases.
  bool Drag(std::string_view path, float dx, float dy);
  // Two fingers around the node's centre spreading apart by `delta` screen
  // pixels (negative: closing together), then lifted.
  bool Pinch(std::string_view path, float delta);
  // One turn of the mouse wheel over the node's centre, in notches (up zooms
  // in), and a frame; false when no node matches.
  bool Wheel(std::string_view path, float notches);
  // The node's centre on the screen, where Tap presses; nullopt when nothing matches.
  std::optional<Vec2> ScreenCentre(std::string_view path) const;
  // One pointer event, handled on the next frame (a press held across frames, a move).
  void Pointer(PointerKind kind, Vec2 position, int finger = 0);

  // The text of the first text element on the node; nullopt when nothing matches.
  std::optional<std::string> ReadText(std::string_view path) const;
  // Active in the hierarchy and not faded out; nullopt when nothing matches.
  std::optional<bool> IsVisible(std::string_view path) const;
  // The stored value as text; nullopt when the key is absent.
  std::optional<std::string> ReadPref(std::string_view key) const;

  bool Screenshot(const std::filesystem::path& file) { return engine_->Screenshot(file); }
  void Pause(bool paused) { engine_->SetApplicationPaused(paused); }
  // The device's network on or off (reachability and HTTP answers).
  void SetNetwork(bool reachable) { engine_->SetNetworkReachable(reachable); }
  void Quit() { engine_->Quit(); }
  int ExitCode() const { return engine_->ExitCode(); }

 private:
  Vec2 ScreenCentre(const Node& node) const;
  void TapAt(Vec2 screen);

  std::unique_ptr<Engine> engine_;

  // Taps points and advances frame by frame with its checks in between.
  friend class Monkey;
};

}  // namespace platform

/*
 * Plays script actions one after another on a GameHarness. Run feeds Step until an action ends
 * with something other than Next, and Step turns each verb into harness calls. Reading verbs go
 * through Print to the output stream, while Until advances the game itself, frame by frame. The
 * values are taken as ScriptParser checked them and are not checked again here.
 */
#include "platform/harness/ScriptRunner.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/harness/GameHarness.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

namespace platform {

namespace {
// Printed in place of a value when the harness has none, so a missing node can be told from an
// empty text or a "false".
constexpr const char* kMissing = "<missing>";
}

ScriptEnd ScriptRunner::Run(std::span<const ScriptAction> actions) {
  for (const ScriptAction& action : actions)
    if (ScriptEnd end = Step(action); end != ScriptEnd::Next) return end;
  return ScriptEnd::Next;
}

// Flushes after each line, so a reader on a pipe sees results while the script still runs.
void ScriptRunner::Print(const char* action, const std::string& target, const std::string& value) {
  out_ << action << ' ' << target << " = " << value << '\n';
  out_.flush();
}

ScriptEnd ScriptRunner::Step(const ScriptAction& action) {
  switch (action.verb) {
    case ScriptVerb::Wait:
      game_.AdvanceSeconds(action.seconds);
      break;
    case ScriptVerb::Frames:
      game_.AdvanceFrames(action.frames);
      break;
    case ScriptVerb::Tap:
      if (action.all)
        game_.TapAll(action.target);
      else
        game_.Tap(action.target);
      break;
    case ScriptVerb::TapAt:
      game_.TapAtCanvas({action.x, action.y});
      break;
    case ScriptVerb::Type:
      game_.Type(action.target, action.text);
      break;
    case ScriptVerb::Drag:
      game_.Drag(action.target, action.dx, action.dy);
      break;
    case ScriptVerb::Wheel:
      game_.Wheel(action.target, action.delta);
      break;
    case ScriptVerb::Pinch:
      game_.Pinch(action.target, action.delta);
      break;
    case ScriptVerb::Text:
      Print("text", action.target, game_.ReadText(action.target).value_or(kMissing));
      break;
    case ScriptVerb::Visible: {
      std::optional<bool> visible = game_.IsVisible(action.target);
      Print("visible", action.target, visible ? (*visible ? "true" : "false") : kMissing);
      break;
    }
    case ScriptVerb::Until:
      return Until(action);
    case ScriptVerb::Pref:
      Print("pref", action.target, game_.ReadPref(action.target).value_or(kMissing));
      break;
    case ScriptVerb::Screenshot:
      // The parser allows no slashes in the name, so the picture lands directly in screenshotDir_.
      game_.Screenshot(screenshotDir_ / (action.target + ".png"));
      break;
    case ScriptVerb::Pause:
      game_.Pause(action.paused);
      break;
    case ScriptVerb::Net:
      game_.SetNetwork(action.net);
      break;
    case ScriptVerb::Sleep:
      // Blocks this thread without advancing the game: wall-clock time passes, game time does not.
      std::this_thread::sleep_for(std::chrono::duration<double>(action.seconds));
      break;
    case ScriptVerb::Quit:
      game_.Quit();
      return ScriptEnd::Quit;
    case ScriptVerb::Kill:
      out_.flush();  // what was printed so far reaches the reader
      // SIGKILL cannot be caught and skips the usual flushing at exit, so the C streams are
      // emptied by hand first.
      std::fflush(nullptr);
      raise(SIGKILL);
      return ScriptEnd::Quit;
  }
  return ScriptEnd::Next;
}

ScriptEnd ScriptRunner::Until(const ScriptAction& action) {
  // Rounds up, so even a very short time-out plays at least one frame. At 60 frames a second, 5 s
  // is about 300 frames.
  const int frames = static_cast<int>(std::ceil(action.seconds / Engine::kFrameSeconds));
  for (int frame = 0;; ++frame) {
    // Checked before the first frame and again after the last one: a condition that already holds
    // costs no frame, and N frames give N + 1 checks. A path without a match counts as hidden, so
    // waiting for "visible": false succeeds at once on it.
    if (game_.IsVisible(action.target).value_or(false) == action.visible) return ScriptEnd::Next;
    if (frame == frames) break;
    game_.AdvanceFrames(1);
  }
  out_ << "until " << action.target << " visible = " << (action.visible ? "true" : "false")
       << ": timed out after " << action.seconds << " s\n";
  out_.flush();
  Log::Error("script: {} stayed {} for {} s", action.target, action.visible ? "hidden" : "visible",
             action.seconds);
  return ScriptEnd::Failed;
}

}  // namespace platform

// ScriptAction: one step of a headless play script (see ScriptParser.h for
// the file form and ScriptRunner.h for what each step does).
//
//   platform::ScriptAction tap{platform::ScriptVerb::Tap};
//   tap.target = "**/btnStart";
#pragma once

#include <string>

namespace platform {

enum class ScriptVerb { Wait, Frames, Tap, TapAt, Drag, Pinch, Wheel, Type, Text, Visible, Until, Pref, Screenshot, Pause, Net, Sleep, Quit, Kill };

struct ScriptAction {
  ScriptVerb verb = ScriptVerb::Frames;
  std::string target;    // node path, preference key or screenshot name
  double seconds = 0;    // Wait, Sleep; Until: the time-out
  int frames = 0;        // Frames
  bool all = false;      // Tap: every match
  float dx = 0, dy = 0;  // Drag, screen pixels, y down
  float x = 0, y = 0;    // TapAt, canvas units, y up from the lower-left corner
  std::string text;      // Type: what is typed
  float delta = 0;       // Pinch, screen pixels of spread; Wheel, notches (up zooms in)
  bool paused = false;   // Pause
  bool net = true;       // Net
  bool visible = true;   // Until: the visibility waited for
  std::string source;    // the action as written, for messages
};

}  // namespace platform

// AnimationClip: keyframed property tracks over time, described in data and
// applied to the nodes below an animator.
//
// A track names a node by a path relative to the animator's node ("" is the
// node itself, "Panel/Title" a descendant) and one property:
//   active            1 value, stepped (>= 0.5 is active)
//   alpha             1 value, the alpha of the node's CanvasGroup
//   rotation          1 value, local z degrees
//   anchoredPosition  2 values      sizeDelta   2 values
//   scale             1 (uniform), 2 (x, y) or 3 values
//   color             4 values, the colour of the node's first Graphic
// Each key has a time, a value and the easing of the segment that starts at
// it: "step" (hold until the next key) or any tween ease by name ("linear",
// "outBack" or "OutBack", ...; see tween/Ease.h).
//
//   {"name": "Open", "length": 0.25, "tracks": [
//     {"path": "", "property": "scale",
//      "keys": [{"t": 0, "v": 0.85, "ease": "outBack"}, {"t": 0.25, "v": 1}]},
//     {"path": "", "property": "alpha", "keys": [{"t": 0, "v": 0}, {"t": 0.25, "v": 1}]}]}
//
//   std::string error;
//   auto clip = platform::AnimationClip::FromJson(json, error);
//   clip->Apply(*animatorNode, 0.1f);
#pragma once

#include "platform/tween/Ease.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Node;

enum class AnimatedProperty { Active, Alpha, Rotation, AnchoredPosition, SizeDelta, Scale, Color };

struct AnimationKey {
  float time = 0;
  std::array<float, 4> value{};
  Ease ease = Ease::Linear;
  bool step = false;  // holds this value until the next key
};

struct AnimationTrack {
  std::string path;
  AnimatedProperty property = AnimatedProperty::Scale;
  int arity = 1;                   // values per key as written (scale may use 1, 2 or 3)
  std::vector<AnimationKey> keys;  // sorted by time

  // The value at `time`, holding the first and last keys outside them.
  std::array<float, 4> Sample(float time) const;
};

class AnimationClip {
 public:
  std::string name;
  float length = 0;
  std::vector<AnimationTrack> tracks;

  // Nullopt with a message saying where the data is wrong.
  static std::optional<AnimationClip> FromJson(const nlohmann::json& json, std::string& error);
  // Sets every track's property on its node below `root` at `time`;
  // tracks whose node or component is missing are skipped.
  void Apply(Node& root, float time) const;
};

}  // namespace platform

// AnimatorController: the state machine an Animator runs, described in data.
// States play a clip once or in a loop; transitions leave a state (or any
// state, "from": "*") when a trigger is set, or when a played-once clip has
// reached its end ("exitTime": true). One controller is shared by every
// instance of a prefab.
//
//   {"defaultState": "Idle",
//    "clips": [ ...AnimationClip objects... ],
//    "states": [{"name": "Idle"}, {"name": "Open", "clip": "Open"},
//               {"name": "Close", "clip": "Close"}],
//    "transitions": [{"from": "*", "to": "Open", "trigger": "Open"},
//                    {"from": "Open", "to": "Idle", "exitTime": true},
//                    {"from": "*", "to": "Close", "trigger": "Close"},
//                    {"from": "Close", "to": "Idle", "exitTime": true}]}
#pragma once

#include "platform/scene/AnimationClip.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct AnimatorState {
  std::string name;
  int clip = -1;  // index into clips; -1 plays nothing
  bool loop = false;
  float speed = 1;
};

struct AnimatorTransition {
  int from = -1;  // -1: any state
  int to = 0;
  std::string trigger;  // empty: leaves on exit time only
  bool exitTime = false;
};

class AnimatorController {
 public:
  std::vector<AnimationClip> clips;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  static std::optional<AnimatorController> FromJson(const nlohmann::json& json, std::string& error);
  // -1 when there is no state of that name.
  int FindState(const std::string& name) const;
  const AnimationClip* ClipOf(int state) const;
};

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

}  // namespace platform

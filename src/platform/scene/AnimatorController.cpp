/*
 * Builds a controller from JSON in a fixed order: clips, then states, then transitions, because
 * states name clips and transitions name states. Names are resolved here into indexes into the
 * vectors, so reordering those vectors afterwards would break the links. The first problem ends
 * the parse, with its position in the error text.
 */
#include "platform/scene/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform {

namespace {

// Lets a caller set the message and return in one statement; Bad does the same for the readers
// that return bool.
std::nullopt_t Fail(std::string& error, std::string message) {
  error = std::move(message);
  return std::nullopt;
}

bool Bad(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

bool ReadClips(const nlohmann::json& json, AnimatorController& out, std::string& error) {
  const auto clips = json.find("clips");
  if (clips == json.end()) return true;
  if (!clips->is_array()) return Bad(error, "\"clips\" must be an array");
  for (size_t i = 0; i < clips->size(); ++i) {
    auto clip = AnimationClip::FromJson((*clips)[i], error);
    // FromJson has already put its own message in error, so this prefixes it with the index, as in
    // "clips[2]: ...".
    if (!clip) return Bad(error, "clips[" + std::to_string(i) + "]: " + error);
    out.clips.push_back(std::move(*clip));
  }
  return true;
}

bool ReadStates(const nlohmann::json& json, AnimatorController& out, std::string& error) {
  const auto states = json.find("states");
  // An empty list is refused because FromJson later takes states.front() as the fallback default
  // state.
  if (states == json.end() || !states->is_array() || states->empty())
    return Bad(error, "needs a non-empty \"states\" array");
  for (size_t i = 0; i < states->size(); ++i) {
    const auto& s = (*states)[i];
    std::string where = "states[" + std::to_string(i) + "]: ";
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
      return Bad(error, where + "needs a \"name\"");
    AnimatorState state;
    state.name = s["name"].get<std::string>();
    state.loop = s.value("loop", false);
    state.speed = s.value("speed", 1.0f);
    if (s.contains("clip")) {
      std::string clip = s.value("clip", "");
      // If two clips share a name, the first one is used.
      auto it =
          std::find_if(out.clips.begin(), out.clips.end(), [&](const auto& c) { return c.name == clip; });
      if (it == out.clips.end()) return Bad(error, where + "no clip named \"" + clip + "\"");
      // An index still holds after the controller is moved or copied, where a pointer into clips
      // could refer to the old object.
      state.clip = static_cast<int>(it - out.clips.begin());
    }
    out.states.push_back(std::move(state));
  }
  return true;
}

bool ReadTransitions(const nlohmann::json& json, AnimatorController& out, std::string& error) {
  const auto transitions = json.find("transitions");
  if (transitions == json.end()) return true;
  if (!transitions->is_array()) return Bad(error, "\"transitions\" must be an array");
  for (size_t i = 0; i < transitions->size(); ++i) {
    const auto& t = (*transitions)[i];
    std::string where = "transitions[" + std::to_string(i) + "]: ";
    if (!t.is_object()) return Bad(error, where + "must be an object");
    AnimatorTransition transition;
    std::string from = t.value("from", "*"), to = t.value("to", "");
    // Leaving out "from" means the same as "*", any state.
    transition.from = from == "*" ? -1 : out.FindState(from);
    transition.to = out.FindState(to);
    transition.trigger = t.value("trigger", "");
    transition.exitTime = t.value("exitTime", false);
    // An unknown name and "*" both give -1, so the text has to be checked as well to tell them
    // apart.
    if (from != "*" && transition.from < 0) return Bad(error, where + "no state named \"" + from + "\"");
    if (transition.to < 0) return Bad(error, where + "no state named \"" + to + "\"");
    if (transition.trigger.empty() && !transition.exitTime)
      return Bad(error, where + "needs a \"trigger\" or \"exitTime\": true");
    // Such a transition could never be taken: the trigger pass skips empty triggers, and the
    // exit-time pass needs from to equal the current state, which is never -1 there.
    if (transition.from < 0 && transition.trigger.empty())
      return Bad(error, where + "a transition from any state needs a trigger");
    out.transitions.push_back(std::move(transition));
  }
  return true;
}

}  // namespace

std::optional<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json,
                                                               std::string& error) {
  if (!json.is_object()) return Fail(error, "an animator controller must be an object");
  AnimatorController controller;
  if (!ReadClips(json, controller, error) || !ReadStates(json, controller, error) ||
      !ReadTransitions(json, controller, error))
    return std::nullopt;
  // Without "defaultState" the first state listed is the default; a name that is given must exist.
  std::string initial = json.value("defaultState", controller.states.front().name);
  controller.defaultState = controller.FindState(initial);
  if (controller.defaultState < 0) return Fail(error, "no default state named \"" + initial + "\"");
  return controller;
}

// Linear search; with duplicate names the first state wins, so later ones cannot be reached by
// name.
int AnimatorController::FindState(const std::string& name) const {
  auto it = std::find_if(states.begin(), states.end(), [&](const auto& s) { return s.name == name; });
  return it == states.end() ? -1 : static_cast<int>(it - states.begin());
}

// Accepts any state index, including the animator's -1, and gives nullptr for that or for a state
// without a clip. The clip index is not range-checked here; it relies on ReadStates having
// resolved it. The pointer is valid only while the controller lives and its clips are unchanged.
const AnimationClip* AnimatorController::ClipOf(int state) const {
  if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
  int clip = states[state].clip;
  return clip >= 0 ? &clips[clip] : nullptr;
}

}  // namespace platform

// Animator: runs an AnimatorController on its node, stepped on engine delta
// time in the update phase. Views play "Open" and "Close" states through
// triggers and learn of the end through state-exit listeners; cut scenes
// listen to state exits likewise.
//
// A trigger stays set until a transition uses it (or ResetTrigger). Each step
// first takes at most one trigger transition, then advances the state's time
// and applies its clip, then leaves a played-once state whose clip has ended
// through its exit-time transition. Listeners hear the name of every state
// that is left, whether by a transition or by Play. Enabling the animator
// restarts it in the default state with no triggers set.
//
//   auto* animator = view->AddComponent<platform::Animator>();
//   animator->SetController(controller);             // shared, from a prefab
//   int id = animator->AddStateExitListener([&](const std::string& state) {
//     if (state == "Open") onOpened();
//   });
//   animator->SetTrigger("Open");
#pragma once

#include "platform/scene/AnimatorController.h"
#include "platform/scene/Component.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class Animator : public Component {
 public:
  using StateExitListener = std::function<void(const std::string& state)>;

  float speed = 1;

  void SetController(AnimatorControllerRef controller);
  const AnimatorControllerRef& Controller() const { return controller_; }

  void SetTrigger(const std::string& name) { triggers_.insert(name); }
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  bool IsTriggerSet(const std::string& name) const { return triggers_.contains(name); }
  // Enters a state at once (the current one counts as left); false for an unknown name.
  bool Play(const std::string& state);

  // Empty before the controller is set.
  const std::string& CurrentState() const;
  float StateTime() const { return time_; }
  // A played-once state whose clip has reached its end and has nowhere to go.
  bool IsStateFinished() const;

  int AddStateExitListener(StateExitListener listener);
  void RemoveStateExitListener(int id);

  // Advances by deltaTime seconds (scaled by speed); Update calls it.
  void Step(float deltaTime);

  void OnEnable() override;
  void Update(float deltaTime) override { Step(deltaTime); }

 private:
  void Enter(int state, bool notifyExit);
  bool TakeTriggerTransition();
  bool TakeExitTimeTransition();
  void ApplyCurrent();

  AnimatorControllerRef controller_;
  int state_ = -1;
  float time_ = 0;
  std::set<std::string, std::less<>> triggers_;
  std::vector<std::pair<int, StateExitListener>> listeners_;
  int nextListenerId_ = 1;
};

}  // namespace platform

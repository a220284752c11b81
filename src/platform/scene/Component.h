// Component: behaviour attached to a Node, with the lifecycle hooks a game
// programmer expects. Subclass it, override the hooks you need, and attach
// it with node->AddComponent<T>(args...). The node owns its components.
//
// Hook order for one component:
//   Awake       once, the first time its node is active in the hierarchy (a
//               component added to an inactive node waits until activation;
//               Awake runs even when the component itself is disabled);
//   OnEnable    each time it becomes enabled and its node active;
//   Start       once, before its first Update (in the next frame's update phase);
//   Update, LateUpdate   every frame while enabled and active;
//   OnDisable   each time it stops being enabled and active (also before OnDestroy);
//   OnDestroy   once, when destroyed, if it was ever awoken.
// Application hooks (pause, focus, quit) reach enabled, active components.
//
//   class Spinner : public platform::Component {
//    public:
//     void Update(float dt) override { GetNode()->Transform().SetLocalRotation(angle += 90 * dt); }
//     float angle = 0;
//   };
//   node->AddComponent<Spinner>();
#pragma once

#include "platform/scene/Ref.h"

#include <memory>

namespace platform {

class Node;
class Component;
void Destroy(Component* component);
class RectTransform;

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Node* GetNode() const { return node_; }
  RectTransform& Transform() const;

  bool Enabled() const { return enabled_; }
  // Enabling or disabling runs OnEnable / OnDisable when the node is active.
  void SetEnabled(bool enabled);
  // Enabled, node active in hierarchy, and not torn down.
  bool IsActiveAndEnabled() const { return live_; }
  bool IsPendingDestroy() const { return pendingDestroy_; }

  const LifeToken& Life() const { return life_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update(float /*deltaTime*/) {}
  virtual void LateUpdate(float /*deltaTime*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 protected:
  Component() = default;

 private:
  friend class Node;
  friend class Scene;
  friend class SceneManager;
  friend void Destroy(Component* component);

  // Brings the hooks in line with the node's state: Awake, OnEnable or OnDisable.
  void Refresh();
  void Teardown();

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;
  bool started_ = false;
  bool pendingDestroy_ = false;
  bool tornDown_ = false;
  LifeToken life_ = std::make_shared<const bool>(true);
};

}  // namespace platform

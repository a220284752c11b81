// MonoBase: the base of the game's scene components. Every engine callback
// is a hook that does nothing unless a component overrides it; overrides call
// the base first. The engine's own hooks (Awake, OnEnable, Start, Update,
// LateUpdate, OnDisable, OnDestroy, pause, focus, quit) come from
// platform::Component; MonoBase adds the physics ones, which this game has no
// physics to call.
//
// Hooks in slot order: Awake, Start, Update, FixedUpdate, LateUpdate,
// OnEnable, OnDisable, OnApplicationPause, OnApplicationFocus,
// OnApplicationQuit, OnDestroy, OnCollisionStay, OnCollisionEnter,
// OnCollisionExit, OnTriggerStay, OnTriggerEnter.
//
//   class LoadScene : public MonoBase {
//    public:
//     void Awake() override { MonoBase::Awake(); ... }
//   };
#pragma once

#include "platform/scene/Component.h"

// What a collision hook is told; nothing in this game fills it.
struct Collision {};
struct Collider {};

class MonoBase : public platform::Component {
 public:
  void Awake() override {}
  void Start() override {}
  void Update(float /*deltaTime*/) override {}
  virtual void FixedUpdate() {}
  void LateUpdate(float /*deltaTime*/) override {}
  void OnEnable() override {}
  void OnDisable() override {}
  void OnApplicationPause(bool /*paused*/) override {}
  void OnApplicationFocus(bool /*hasFocus*/) override {}
  void OnApplicationQuit() override {}
  void OnDestroy() override {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnTriggerStay(const Collider& /*other*/) {}
  virtual void OnTriggerEnter(const Collider& /*other*/) {}

 protected:
  MonoBase() = default;
};

// SingletonMono: the base of scene components that exist exactly once
// (GameManager, the SDK components). The first one created becomes the
// instance and, with isDontDestroy set, moves to the persistent scene; any
// later one destroys its own object on creation.
//
//   class GameManager : public SingletonMono<GameManager> { ... };
//   GameManager* game = GameManager::Instance();   // found in the scenes, or created
//
// Instance() looks in the loaded scenes when no instance is known; if there
// is none it makes an object "(singleton) <Type>" that survives scene loads.
// A per-type lock is held while it looks or creates (a recursive one, so the
// new component's Awake may ask for the instance too).
#pragma once

#include "foundation/MonoBase.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

template <typename T>
class SingletonMono : public MonoBase {
 public:
  static T* Instance() {
    std::lock_guard<std::recursive_mutex> hold(_lock);
    if (_instance == nullptr) Locate();
    return _instance;
  }
  static void SetInstance(T* value) { _instance = value; }
  // The instance if there is one; never looks or creates.
  static T* Current() { return _instance; }

  // Whether the instance survives scene changes; the scene may clear it.
  bool isDontDestroy = true;

  void Awake() override {
    MonoBase::Awake();
    if (_instance == nullptr) {
      _instance = static_cast<T*>(this);
      platform::Engine* engine = platform::Engine::Get();
      if (isDontDestroy && engine != nullptr) engine->Scenes().DontDestroyOnLoad(GetNode());
    } else if (_instance != this) {
      platform::Destroy(GetNode());
    }
  }

  void OnDestroy() override {
    if (_instance == this) _instance = nullptr;
    MonoBase::OnDestroy();
  }

  // True for the component that is the instance (false for a duplicate being destroyed).
  bool IsInstance() const { return _instance == this; }

  static std::string TypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
    // The class name alone, as the scene shows it: no namespaces.
    std::size_t colons = full.rfind("::");
    return colons == std::string::npos ? full : full.substr(colons + 2);
  }

 protected:
  static inline T* _instance = nullptr;
  static inline std::recursive_mutex _lock;

 private:
  static void Locate() {
    platform::Engine* engine = platform::Engine::Get();
    if (engine == nullptr) {
      platform::Log::Error("[Singleton] No engine runs; {} cannot be found or made", TypeName());
      return;
    }
    auto found = engine->Scenes().FindObjectsOfType<T>(true);
    _instance = found.empty() ? nullptr : found.front();
    if (found.size() > 1) {
      platform::Log::Info(
          "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
          "the "
          "scene might fix it.");
    } else if (found.empty()) {
      platform::Node* object = engine->Scenes().ActiveScene()->CreateRoot("(singleton) " + TypeName());
      object->AddComponent<T>();
      platform::Log::Info(
          "[Singleton] An instance of {} is needed in the scene, so '{}' was created with "
          "DontDestroyOnLoad.",
          TypeName(), object->Name());
    } else {
      platform::Log::Info("[Singleton] Using instance already created: {}", _instance->GetNode()->Name());
    }
  }
};

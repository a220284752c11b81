// SceneManager: the loaded scenes and the per-frame phases of their components.
//
// Scenes are registered by address with a builder that fills a fresh scene
// (usually by instantiating a prefab). LoadScene works in single mode: every
// other scene is unloaded, except the nodes moved to the persistent scene with
// DontDestroyOnLoad. A load requested from a hook during a frame happens at the
// end of that frame, so nothing is freed while the tree is being walked.
//
//   platform::SceneManager scenes;
//   scenes.RegisterScene("Main", [&](platform::Scene& s) { mainPrefab.Instantiate(s); });
//   scenes.LoadScene("Main");
//   scenes.DontDestroyOnLoad(scenes.ActiveScene()->Find("GameManager"));
//   while (running) scenes.Update(dt);        // Start, Update, LateUpdate, destroy pending
//   auto views = scenes.FindObjectsOfType<UIBase>();
//
// Frame order: Start runs for every component that has not started yet (all
// Starts before any Update), then Update, then LateUpdate, each in hierarchy
// order over the scenes in draw order; components enabled during the frame
// begin next frame. Then destroyed nodes are freed and a pending load runs.
#pragma once

#include "platform/core/ScratchLists.h"
#include "platform/scene/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SceneManager {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  SceneManager();
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  void RegisterScene(std::string address, SceneBuilder builder);
  // Single mode. False (and a log line) for an unknown address. Immediate
  // outside a frame, at the end of the frame when called from a hook.
  bool LoadScene(std::string_view address);
  // The most recently loaded scene; an empty "Untitled" scene before any load,
  // nullptr while a load is unloading the previous scenes.
  Scene* ActiveScene() const { return scenes_.empty() ? nullptr : scenes_.back().get(); }
  // Holds the nodes that survive loads.
  Scene& PersistentScene() const { return *persistent_; }
  // Loaded scenes, then the persistent one: the order they are drawn and hit in.
  std::vector<Scene*> Scenes() const;
  std::vector<Node*> RootsInDrawOrder() const;
  // The same roots added to `out`: a caller that keeps its list allocates nothing.
  void AppendRootsInDrawOrder(std::vector<Node*>& out) const;

  // Moves the root of `node` into the persistent scene.
  void DontDestroyOnLoad(Node* node);
  // "SceneRoot/Child" searched in every scene.
  Node* FindNode(std::string_view path) const;

  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Scene* scene : Scenes())
      for (const auto& root : scene->Roots())
        for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }

  // One whole frame: the three phases below.
  void Update(float deltaTime);
  void UpdatePhase(float deltaTime);
  void LateUpdatePhase(float deltaTime);
  // Frees destroyed nodes and components, then performs a requested load.
  void EndOfFrame();

  void ApplicationPause(bool paused);
  void ApplicationFocus(bool focused);
  void ApplicationQuit();

 private:
  template <typename F>
  void ForEachScene(F&& call) const;
  // Components of active nodes, in hierarchy order, taken at the start of a phase.
  void CollectLive(std::vector<Component*>& out) const;
  template <typename F>
  void ForEachLive(F&& call) const;
  void LoadNow(const std::string& address);
  void UnloadAll();

  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  std::string pendingLoad_;
  bool inFrame_ = false;
  mutable ScratchLists<Component*> liveLists_;  // a phase's components, reused frame after frame
};

}  // namespace platform

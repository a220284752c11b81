// Node: one object of the scene tree, with a name, an active flag, a parent,
// ordered children, a rect transform and the components that give it
// behaviour. A parent owns its children; a Scene owns its root nodes.
//
//   platform::Scene& scene = ...;
//   platform::Node* view = scene.CreateRoot("UIMainView");
//   platform::Node* top = view->CreateChild("TopMask")->CreateChild("Top");
//   auto* fader = view->AddComponent<platform::CanvasGroup>();
//   view->Find("TopMask/Top") == top;                  // path of child names
//   top->SetParent(view, /*worldPositionStays=*/true);  // re-parent, keep place on screen
//   platform::Destroy(top);                             // freed at the end of the frame
//
// Active state: a node is active in the hierarchy when it and all its
// ancestors are active. Activation runs Awake (first time) and OnEnable on
// its components, parents before children, in component order; deactivation
// runs OnDisable in the same order.
//
// Destroy: inside a scene, destruction waits for the end of the frame
// (Scene::FlushDestroyed), so hooks may destroy nodes while the tree is being
// walked; the node then gets OnDisable (pre-order) and OnDestroy (children
// before parents) and is freed. Outside any scene a non-root node is destroyed
// at once; a free root belongs to its unique_ptr.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Scene;

class Node {
 public:
  explicit Node(std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  static std::unique_ptr<Node> Create(std::string name) { return std::make_unique<Node>(std::move(name)); }

  // Unique for the run; never reused.
  uint64_t Id() const { return id_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const LifeToken& Life() const { return life_; }
  // "Root/Child/Grandchild", for messages.
  std::string Path() const;

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsPendingDestroy() const { return pendingDestroy_; }

  // --- hierarchy ---
  Node* Parent() const { return parent_; }
  Node* Root();
  // The scene that owns this node's root, or nullptr for a free tree.
  Scene* GetScene() const;
  // Moves the node under `parent` (last sibling); nullptr makes it a root of
  // its scene. With worldPositionStays the node keeps its place, turn and size
  // on screen. Fails (false, logged) for a parent inside the node itself or a
  // free root, which only AddChild can move.
  bool SetParent(Node* parent, bool worldPositionStays = true);
  // Adopts a free root as the last child.
  Node* AddChild(std::unique_ptr<Node> child);
  Node* CreateChild(std::string name);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Node* GetChild(int index) const;
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
  // Index among the siblings (scene roots for a root); -1 for a free root.
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  // Path of child names ("TopMask/Top"), inactive children included; nullptr when absent.
  Node* Find(std::string_view path) const;
  // True for the node itself and for any node below `ancestor`.
  bool IsChildOf(const Node* ancestor) const;

  RectTransform& Transform() { return transform_; }
  const RectTransform& Transform() const { return transform_; }

  // --- components ---
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AddComponent(std::move(component));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This node first, then its descendants in hierarchy order.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    Visit(includeInactive, [&](const Node& n) {
      found = n.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    Visit(includeInactive, [&](const Node& n) {
      for (T* t : n.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // This node first, then its ancestors.
  template <typename T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
  }

  // Pre-order walk; `visit` returns false to stop. Inactive subtrees are
  // skipped unless includeInactive.
  template <typename F>
  bool Visit(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visit(*this)) return false;
    for (const auto& child : children_)
      if (!child->Visit(includeInactive, visit)) return false;
    return true;
  }

 private:
  friend class Scene;
  friend class SceneManager;
  friend class RectTransform;
  friend void Destroy(Node* node);
  friend void Destroy(Component* component);

  // The vector that owns this node: the parent's children or the scene's roots.
  std::vector<std::unique_ptr<Node>>* Owner();
  std::unique_ptr<Node> TakeFromOwner();
  // Takes a free root into `parent`'s children, or `scene`'s roots when parent is null.
  static Node* Adopt(std::unique_ptr<Node> node, Node* parent, Scene* scene);
  void UpdateActiveState();
  void Teardown();
  void DestroyNow();
  void RemoveComponentNow(Component* component);
  void MarkTransformDirty();

  uint64_t id_;
  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool pendingDestroy_ = false;
  bool destroying_ = false;
  bool tornDown_ = false;
  Node* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on scene roots only
  RectTransform transform_{this};
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Node>> children_;
  LifeToken life_ = std::make_shared<const bool>(true);
};

// Destroys a node and its subtree (deferred to the end of the frame inside a scene).
void Destroy(Node* node);
// Removes and destroys one component (deferred likewise).
void Destroy(Component* component);

}  // namespace platform

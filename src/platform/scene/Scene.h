// Scene: a named set of root nodes, loaded and unloaded as a whole by the
// SceneManager. It also keeps the queue of nodes and components destroyed
// during the frame, freed by FlushDestroyed at the end of the frame.
//
//   platform::Scene scene("Main");
//   platform::Node* root = scene.CreateRoot("UIRoot");
//   platform::Node* top = scene.Find("UIRoot/TopMask/Top");   // first name is a root
//   platform::Destroy(root);
//   scene.FlushDestroyed();                                    // hooks run, memory freed
#pragma once

#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }

  // Adopts a free root; activation hooks run if it is active.
  Node* AddRoot(std::unique_ptr<Node> node);
  Node* CreateRoot(std::string name);
  int RootCount() const { return static_cast<int>(roots_.size()); }
  Node* GetRoot(int index) const;
  const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }
  // "Root/Child": the first name picks a root, the rest is a child path.
  Node* Find(std::string_view path) const;

  void QueueDestroy(Node* node);
  void QueueDestroy(Component* component);
  bool HasPendingDestroy() const { return !pendingNodes_.empty() || !pendingComponents_.empty(); }
  // Tears down and frees everything queued, including what the hooks queue meanwhile.
  void FlushDestroyed();

 private:
  friend class Node;
  friend class SceneManager;

  std::string name_;
  std::vector<std::unique_ptr<Node>> roots_;
  std::vector<NodeRef> pendingNodes_;
  std::vector<Ref<Component>> pendingComponents_;
};

}  // namespace platform

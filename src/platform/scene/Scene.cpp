/*
 * Owns a set of root nodes, looks nodes up by path and frees destroyed ones in batches. Destroy
 * requests only queue weak handles; FlushDestroyed resolves them later, so an entry whose target
 * is already gone, as when it was queued twice, is skipped.
 */
#include "platform/scene/Scene.h"

#include "platform/core/Log.h"

namespace platform {

Scene::~Scene() {
  // Hooks run while the whole scene still exists, roots in order.
  std::vector<NodeRef> roots;
  // Weak handles are used instead of walking roots_, since a hook may change that list or free a
  // later root.
  for (const auto& root : roots_) roots.emplace_back(root.get());
  for (const NodeRef& root : roots)
    if (root) root->Teardown();
  roots_.clear();
}

Node* Scene::AddRoot(std::unique_ptr<Node> node) {
  return Node::Adopt(std::move(node), nullptr, this);
}

Node* Scene::CreateRoot(std::string name) {
  return AddRoot(Node::Create(std::move(name)));
}

Node* Scene::GetRoot(int index) const {
  if (index < 0 || index >= RootCount()) return nullptr;
  return roots_[index].get();
}

Node* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->Name() != rootName) continue;
    if (slash == std::string_view::npos) return root.get();
    // Root names may repeat, so a miss here moves on to the next root of that name.
    if (Node* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Scene::QueueDestroy(Node* node) {
  pendingNodes_.emplace_back(node);
}

void Scene::QueueDestroy(Component* component) {
  pendingComponents_.emplace_back(component);
}

void Scene::FlushDestroyed() {
  // OnDestroy hooks may destroy more; a bound keeps a runaway chain from hanging the frame.
  for (int round = 0; round < 64 && HasPendingDestroy(); ++round) {
    std::vector<Ref<Component>> components;
    std::vector<NodeRef> nodes;
    // Swapped out so that hooks queue into empty lists for the next round without disturbing the
    // loops below.
    components.swap(pendingComponents_);
    nodes.swap(pendingNodes_);
    for (const auto& c : components)
      if (Component* component = c.Get()) component->GetNode()->RemoveComponentNow(component);
    for (const auto& n : nodes)
      if (Node* node = n.Get()) node->DestroyNow();
  }
  if (HasPendingDestroy()) Log::Warning("scene '{}': destroy chain still running after 64 rounds", name_);
}

}  // namespace platform

/*
 * Keeps a tree of owned nodes consistent while nodes are added, moved, switched on or off and
 * destroyed. A move takes the unique_ptr out of the owning list, sets parent_ or scene_, pushes it
 * into the new list and then calls UpdateActiveState. That method compares the wanted state with
 * activeInHierarchy_ and passes a change on to components and children, whose hooks may alter the
 * tree meanwhile. Teardown sets destroying_, which turns the node off by the same route, and
 * handles children before the node's own components.
 */
#include "platform/scene/Node.h"

#include "platform/core/Log.h"
#include "platform/core/ScratchLists.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <atomic>

namespace platform {

namespace {

uint64_t NextNodeId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

// Snapshot of children, so hooks may add, move or destroy nodes meanwhile.
// The lists are lent from one pool (the scene lives on the main thread), so
// showing and hiding nodes allocates nothing once the pool has grown.
ScratchLists<NodeRef>::Lease ChildRefs(const std::vector<std::unique_ptr<Node>>& children) {
  // Never destroyed: nodes may still be torn down while statics go at exit.
  static auto* lists = new ScratchLists<NodeRef>();
  ScratchLists<NodeRef>::Lease refs = lists->Borrow();
  for (const auto& c : children) refs->emplace_back(c.get());
  return refs;
}

}  // namespace

Node::Node(std::string name) : id_(NextNodeId()), name_(std::move(name)) {}

Node::~Node() {
  // A node released through its unique_ptr alone still gets its hooks here. After DestroyNow, or
  // below a parent that was torn down, tornDown_ is already set and nothing runs twice.
  if (!tornDown_) Teardown();
}

std::string Node::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateActiveState();
}

Node* Node::Root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

Scene* Node::GetScene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n->scene_;
}

bool Node::SetParent(Node* parent, bool worldPositionStays) {
  // Already under that parent, or already a scene root when parent is null. A free root with a
  // null parent goes on to the error below.
  if (parent == parent_ && (parent || scene_)) return true;
  // IsChildOf also answers true for the node itself, so this rules out a node becoming its own
  // parent.
  if (parent && parent->IsChildOf(this)) {
    Log::Error("SetParent: '{}' cannot go under its own descendant '{}'", Path(), parent->Path());
    return false;
  }
  // Read before the node is detached, because TakeFromOwner clears the links that lead to the
  // scene.
  Scene* scene = GetScene();
  if (!parent && !scene) {
    Log::Error("SetParent: '{}' has no scene to become a root of", Path());
    return false;
  }
  // World values must be taken under the old parent, since after the move they would follow from
  // the new one.
  Vec3 position = transform_.Position();
  float rotation = transform_.Rotation();
  Vec3 scale = transform_.LossyScale();

  std::unique_ptr<Node> self = TakeFromOwner();
  if (!self) {
    Log::Error("SetParent: '{}' is a free root; use AddChild", Path());
    return false;
  }
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(std::move(self));
  } else {
    scene_ = scene;
    scene->roots_.push_back(std::move(self));
  }
  transform_.MarkDirty();
  if (worldPositionStays) {
    const RectTransform* p = parent ? &parent->Transform() : nullptr;
    Vec3 ps = p ? p->LossyScale() : Vec3{1, 1, 1};
    // Local scale is world scale divided by the parent's: world 3 under a parent of 2 gives 1.5. A
    // parent axis of 0 cannot be divided by, so the world value is used as it stands.
    auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
    transform_.SetLocalRotation(rotation - (p ? p->Rotation() : 0));
    transform_.SetLocalScale({divide(scale.x, ps.x), divide(scale.y, ps.y), divide(scale.z, ps.z)});
    transform_.SetPosition(position);
  }
  UpdateActiveState();
  return true;
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
  return Adopt(std::move(child), this, nullptr);
}

Node* Node::Adopt(std::unique_ptr<Node> node, Node* parent, Scene* scene) {
  if (!node) return nullptr;
  if (node->parent_ || node->scene_) {
    Log::Error("'{}' already has an owner", node->Path());
    return nullptr;
  }
  Node* raw = node.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(node));
  } else {
    raw->scene_ = scene;
    scene->roots_.push_back(std::move(node));
  }
  raw->transform_.MarkDirty();
  // A new node starts out active, so an inactive parent switches it off here. Under an active
  // parent the state already matches and no component is refreshed.
  raw->UpdateActiveState();
  return raw;
}

Node* Node::CreateChild(std::string name) {
  return AddChild(Create(std::move(name)));
}

Node* Node::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[index].get();
}

std::vector<std::unique_ptr<Node>>* Node::Owner() {
  if (parent_) return &parent_->children_;
  if (scene_) return &scene_->roots_;
  return nullptr;
}

int Node::GetSiblingIndex() const {
  auto* owner = const_cast<Node*>(this)->Owner();
  if (!owner) return -1;
  auto it = std::find_if(owner->begin(), owner->end(), [this](const auto& n) { return n.get() == this; });
  return static_cast<int>(it - owner->begin());
}

void Node::SetSiblingIndex(int index) {
  auto* owner = Owner();
  if (!owner) return;
  int from = GetSiblingIndex();
  // The list holds at least this node, so the upper bound is never below 0. The huge index from
  // SetAsLastSibling ends up on the last place.
  int to = std::clamp(index, 0, static_cast<int>(owner->size()) - 1);
  if (from == to) return;
  auto begin = owner->begin();
  // Rotating shifts the nodes in between by one and keeps their order. With A B C D, moving 0 to 2
  // gives B C A D, and moving 3 to 1 gives A D B C.
  if (from < to)
    std::rotate(begin + from, begin + from + 1, begin + to + 1);
  else
    std::rotate(begin + to, begin + from, begin + from + 1);
}

Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "/A//B" finds the same node as "A/B".
    if (name.empty()) continue;
    const Node* next = nullptr;
    // The first child with the name wins; the search does not come back to try a later sibling of
    // the same name.
    for (const auto& c : current->children_)
      if (c->name_ == name) {
        next = c.get();
        break;
      }
    current = next;
  }
  return current == this ? nullptr : const_cast<Node*>(current);
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

Component* Node::AddComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  Component* raw = component.get();
  raw->node_ = this;
  components_.push_back(std::move(component));
  // On an inactive node the component waits until UpdateActiveState refreshes it.
  if (activeInHierarchy_) raw->Refresh();
  return raw;
}

std::unique_ptr<Node> Node::TakeFromOwner() {
  auto* owner = Owner();
  if (!owner) return nullptr;
  auto it = std::find_if(owner->begin(), owner->end(), [this](const auto& n) { return n.get() == this; });
  // Ownership moves out before the erase, so erasing drops an empty pointer and not the node.
  std::unique_ptr<Node> self = std::move(*it);
  owner->erase(it);
  parent_ = nullptr;
  scene_ = nullptr;
  return self;
}

void Node::UpdateActiveState() {
  bool target = activeSelf_ && !destroying_ && (!parent_ || parent_->activeInHierarchy_);
  if (target == activeInHierarchy_) return;
  // Stored before any hook runs, so a nested call compares against the new state and does not
  // repeat this pass.
  activeInHierarchy_ = target;
  // A hook may flip the state again; the nested call then finishes the job.
  for (size_t i = 0; i < components_.size(); ++i) {
    if (activeInHierarchy_ != target) return;
    components_[i]->Refresh();
  }
  auto children = ChildRefs(children_);
  for (const NodeRef& child : *children) {
    if (activeInHierarchy_ != target) return;
    // An earlier hook may have destroyed this child or moved it to another parent, which then
    // looks after its state.
    if (child && child->parent_ == this) child->UpdateActiveState();
  }
}

void Node::Teardown() {
  destroying_ = true;
  UpdateActiveState();  // OnDisable, parents first
  auto children = ChildRefs(children_);
  // The children are already inactive by now, so their own UpdateActiveState finds nothing to
  // change and they go on to tear down their components.
  for (const NodeRef& child : *children)
    if (child && child->parent_ == this) child->Teardown();
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->Teardown();
  tornDown_ = true;
}

void Node::DestroyNow() {
  // Runs while the node is still linked, so hooks can reach its parent and scene.
  if (!tornDown_) Teardown();
  std::unique_ptr<Node> self = TakeFromOwner();  // freed here
}

void Node::RemoveComponentNow(Component* component) {
  component->Teardown();
  // Looked up after Teardown, because an iterator taken earlier would not survive a hook that
  // changes components_.
  auto it = std::find_if(components_.begin(), components_.end(),
                         [component](const auto& c) { return c.get() == component; });
  if (it != components_.end()) components_.erase(it);
}

void Destroy(Node* node) {
  if (!node || node->pendingDestroy_ || node->destroying_) return;
  if (Scene* scene = node->GetScene()) {
    // The whole subtree stops updating now; it is freed at the end of the frame.
    node->Visit(true, [](const Node& n) {
      // Marking descendants too makes a later Destroy on one of them do nothing; they go together
      // with this node.
      const_cast<Node&>(n).pendingDestroy_ = true;
      return true;
    });
    scene->QueueDestroy(node);
  } else if (node->parent_) {
    node->pendingDestroy_ = true;
    node->DestroyNow();
  } else {
    Log::Error("Destroy: '{}' is a free root; release its owner instead", node->Path());
  }
}

void Destroy(Component* component) {
  if (!component || component->pendingDestroy_ || component->tornDown_) return;
  component->pendingDestroy_ = true;
  Node* node = component->GetNode();
  if (Scene* scene = node->GetScene())
    scene->QueueDestroy(component);
  else
    node->RemoveComponentNow(component);
}

}  // namespace platform

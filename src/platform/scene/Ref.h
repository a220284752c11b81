// Ref: a weak handle to a node or component that reports null once its
// target has been destroyed, so game code can hold references across frames.
//
//   platform::NodeRef marker = node;            // from a Node*
//   platform::Destroy(node);                    // freed at the end of the frame
//   sceneManager.Update(dt);
//   if (!marker) { /* gone */ }
//   platform::Ref<MyComponent> ref = node->GetComponent<MyComponent>();
#pragma once

#include <memory>

namespace platform {

// What a target hands out: lives exactly as long as the target does.
using LifeToken = std::shared_ptr<const bool>;

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // T must offer Life() (Node and Component do).
  Ref(T* target) {
    if (target) {
      target_ = target;
      life_ = target->Life();
    }
  }
  template <typename U>
  Ref(const Ref<U>& other) : target_(other.Get()), life_(other.Get() ? other.Get()->Life() : nullptr) {}

  T* Get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* o) const { return Get() == o; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const bool> life_;
};

class Node;
using NodeRef = Ref<Node>;

}  // namespace platform

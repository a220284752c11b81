// ScratchLists: vectors lent out for the length of a scope and kept, emptied
// but with their capacity, for the next borrower, so code that builds a list
// every frame stops allocating once the lists have grown to their size. A
// borrow inside another (a phase started from a phase) gets a list of its own.
//
//   platform::ScratchLists<Component*> lists;
//   {
//     auto live = lists.Borrow();          // empty
//     live->push_back(component);
//     for (Component* c : *live) c->Update(dt);
//   }                                      // back to the pool, capacity kept
//
// Not thread-safe: one pool per owner, used from its thread.
#pragma once

#include <memory>
#include <vector>

namespace platform {

template <typename T>
class ScratchLists {
 public:
  class Lease {
   public:
    Lease(ScratchLists& pool, std::unique_ptr<std::vector<T>> list) : pool_(pool), list_(std::move(list)) {}
    Lease(Lease&& other) noexcept : pool_(other.pool_), list_(std::move(other.list_)) {}
    ~Lease() {
      if (!list_) return;  // moved away
      list_->clear();
      pool_.spare_.push_back(std::move(list_));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    std::vector<T>& operator*() { return *list_; }
    std::vector<T>* operator->() { return list_.get(); }

   private:
    ScratchLists& pool_;
    std::unique_ptr<std::vector<T>> list_;
  };

  ScratchLists() = default;
  // The spare lists are only storage: a copy starts with none of its own.
  ScratchLists(const ScratchLists&) {}
  ScratchLists& operator=(const ScratchLists&) { return *this; }

  Lease Borrow() {
    if (spare_.empty()) return Lease(*this, std::make_unique<std::vector<T>>());
    std::unique_ptr<std::vector<T>> list = std::move(spare_.back());
    spare_.pop_back();
    return Lease(*this, std::move(list));
  }

 private:
  std::vector<std::unique_ptr<std::vector<T>>> spare_;
};

}  // namespace platform

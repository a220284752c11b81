// LruCache: a map that forgets the least recently used entries once the total
// cost of its entries passes a budget. Cost is 1 per entry unless a cost
// function is given (bytes of a texture, for example).
//
//   platform::LruCache<std::string, int> cache(2);
//   cache.Put("a", 1);
//   cache.Put("b", 2);
//   cache.Get("a");          // "a" is now the most recent
//   cache.Put("c", 3);       // "b" goes
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace platform {

template <typename Key, typename Value, typename Hash = std::hash<Key>>
class LruCache {
 public:
  using CostFn = std::function<size_t(const Value&)>;

  explicit LruCache(size_t budget, CostFn cost = nullptr) : budget_(budget), cost_(std::move(cost)) {}

  // The value under key, now the most recent; nullptr when absent.
  Value* Get(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    return &it->second->value;
  }

  // Inserts or replaces; evicts old entries to stay within budget, but always
  // keeps the newest one even if it alone is over budget.
  Value& Put(const Key& key, Value value) {
    Erase(key);
    size_t cost = cost_ ? cost_(value) : 1;
    entries_.push_front({key, std::move(value), cost});
    index_.emplace(key, entries_.begin());
    total_ += cost;
    while (total_ > budget_ && entries_.size() > 1) EraseEntry(std::prev(entries_.end()));
    return entries_.front().value;
  }

  void Erase(const Key& key) {
    auto it = index_.find(key);
    if (it != index_.end()) EraseEntry(it->second);
  }

  void Clear() {
    entries_.clear();
    index_.clear();
    total_ = 0;
  }

  size_t Size() const { return entries_.size(); }
  size_t TotalCost() const { return total_; }

 private:
  struct Entry {
    Key key;
    Value value;
    size_t cost;
  };
  using Iterator = typename std::list<Entry>::iterator;

  void EraseEntry(Iterator it) {
    total_ -= it->cost;
    index_.erase(it->key);
    entries_.erase(it);
  }

  size_t budget_;
  CostFn cost_;
  size_t total_ = 0;
  std::list<Entry> entries_;
  std::unordered_map<Key, Iterator, Hash> index_;
};

}  // namespace platform

// TableKeyIndex: a table model's rows by key. A key that several rows share
// maps to the last of them.
//
// Tables are almost always written in key order with each key once; then the
// rows are their own index: nothing is stored and a lookup bisects the rows.
// Any other table gets one sorted vector of (key, row number) pairs, built
// with one allocation and searched by bisection.
//
//   TableKeyIndex<std::int32_t> index;
//   auto keyOf = [&](std::size_t i) { return rows[i].ID; };
//   index.Build(rows.size(), keyOf);
//   if (std::optional<std::size_t> row = index.Find(7, keyOf)) Use(rows[*row]);
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

template <typename Key>
class TableKeyIndex {
 public:
  // Indexes rows 0 .. count-1 by keyOf(row), replacing what was there.
  template <typename KeyOf>
  void Build(std::size_t count, KeyOf keyOf) {
    entries.clear();
    rowCount = count;
    rowsInKeyOrder = InStrictKeyOrder(count, keyOf);
    if (rowsInKeyOrder) return;
    entries.reserve(count);
    for (std::size_t row = 0; row < count; ++row) entries.push_back({keyOf(row), row});
    std::sort(entries.begin(), entries.end(), ByKeyThenRow);
    KeepLastOfEachKey();
  }

  // The row number of `key`, or nothing; `keyOf` must be the one given to Build.
  template <typename KeyOf>
  std::optional<std::size_t> Find(Key key, KeyOf keyOf) const {
    if (rowsInKeyOrder) {
      std::size_t low = 0, high = rowCount;
      while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (keyOf(middle) < key)
          low = middle + 1;
        else
          high = middle;
      }
      if (low == rowCount || keyOf(low) != key) return std::nullopt;
      return low;
    }
    auto found = std::lower_bound(entries.begin(), entries.end(), key,
                                  [](const Entry& entry, Key wanted) { return entry.key < wanted; });
    if (found == entries.end() || found->key != key) return std::nullopt;
    return found->row;
  }

  // The number of distinct keys.
  std::size_t size() const { return rowsInKeyOrder ? rowCount : entries.size(); }
  bool empty() const { return size() == 0; }

 private:
  struct Entry {
    Key key;
    std::size_t row;
  };

  // A lambda rather than a function, so the sort inlines it.
  static constexpr auto ByKeyThenRow = [](const Entry& a, const Entry& b) {
    return a.key < b.key || (a.key == b.key && a.row < b.row);
  };

  template <typename KeyOf>
  static bool InStrictKeyOrder(std::size_t count, KeyOf keyOf) {
    if (count == 0) return true;
    Key previous = keyOf(0);
    for (std::size_t row = 1; row < count; ++row) {
      const Key key = keyOf(row);
      if (!(previous < key)) return false;
      previous = key;
    }
    return true;
  }

  void KeepLastOfEachKey() {
    auto out = entries.begin();
    for (auto at = entries.begin(); at != entries.end(); ++at) {
      auto next = at + 1;
      if (next == entries.end() || next->key != at->key) *out++ = *at;
    }
    entries.erase(out, entries.end());
  }

  std::vector<Entry> entries;
  std::size_t rowCount = 0;
  bool rowsInKeyOrder = true;
};

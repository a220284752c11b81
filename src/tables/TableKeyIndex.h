// TableKeyIndex: a table model's rows by key, as one sorted vector of
// (key, row number) pairs: built with one allocation, searched by bisection.
// A key that several rows share maps to the last of them.
//
//   TableKeyIndex<std::int32_t> index;
//   index.Build(rows.size(), [&](std::size_t i) { return rows[i].ID; });
//   if (std::optional<std::size_t> row = index.Find(7)) Use(rows[*row]);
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
    entries.reserve(count);
    for (std::size_t row = 0; row < count; ++row) entries.push_back({keyOf(row), row});
    // Tables are usually written in key order; only the others pay for a sort.
    if (!std::is_sorted(entries.begin(), entries.end(), ByKeyThenRow)) {
      std::sort(entries.begin(), entries.end(), ByKeyThenRow);
    }
    KeepLastOfEachKey();
  }

  // The row number of `key`, or nothing.
  std::optional<std::size_t> Find(Key key) const {
    auto found = std::lower_bound(entries.begin(), entries.end(), key,
                                  [](const Entry& entry, Key wanted) { return entry.key < wanted; });
    if (found == entries.end() || found->key != key) return std::nullopt;
    return found->row;
  }

  // The number of distinct keys.
  std::size_t size() const { return entries.size(); }
  bool empty() const { return entries.empty(); }

 private:
  struct Entry {
    Key key;
    std::size_t row;
  };

  // A lambda rather than a function, so the sort and the order check inline it.
  static constexpr auto ByKeyThenRow = [](const Entry& a, const Entry& b) {
    return a.key < b.key || (a.key == b.key && a.row < b.row);
  };

  void KeepLastOfEachKey() {
    auto out = entries.begin();
    for (auto at = entries.begin(); at != entries.end(); ++at) {
      auto next = at + 1;
      if (next == entries.end() || next->key != at->key) *out++ = *at;
    }
    entries.erase(out, entries.end());
  }

  std::vector<Entry> entries;
};

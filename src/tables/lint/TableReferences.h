// TableReferences: the content lint's table rules (contentlint's
// TableLintChecks: references between tables, unique keys, value forms, the
// sign-in's days, the items rewards name ...) run on the table files the game
// loaded. The build lints the sheets; this catches a file damaged since (one
// flipped bit makes an item id point nowhere, and the new player's gift pays
// nothing without a word).
//
//   std::vector<std::string> findings = TableReferences::Check(
//       [&](std::string_view name) { return cache.Find(name); });   // bytes or nullptr
//   // "Sign_Item row 2 field RewardType: item 9 has no Item_Item row; it would pay nothing"
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TableReferences {
 public:
  TableReferences() = delete;

  using Bytes = std::vector<std::uint8_t>;
  // A table's file by its name ("Sign_Item"), or nullptr when there is none.
  using BytesOf = std::function<std::shared_ptr<const Bytes>(std::string_view name)>;

  // Every finding, formatted as the lint prints it; empty when the tables hold together.
  static std::vector<std::string> Check(const BytesOf& bytesOf);
};

// RowText: a home for the text of table rows built by hand in tests. A row's
// string cells view text that must outlive the row (in the game, the table
// file); text made on the fly is kept here until the test program ends.
//
//   row.ItemIcon = RowText("icon_" + std::to_string(id));
#pragma once

#include "tables/TableText.h"

#include <deque>
#include <string>
#include <string_view>
#include <utility>

inline TableText RowText(std::string text) {
  static std::deque<std::string> kept;  // a deque never moves what it holds
  return std::string_view(kept.emplace_back(std::move(text)));
}

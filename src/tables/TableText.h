// TableText: a string cell of a configuration table. It is a view of the
// cell's UTF-8 bytes inside the table file, which the table's model keeps for
// as long as its rows live, so loading a table copies no text.
//
// A row built by hand (in a test, say) may point its cells at text that lives
// at least as long as the row: string literals, or strings the caller keeps.
// Making a cell from a std::string has to be spelled out, and from a
// temporary std::string it does not compile, because the cell would outlive
// its text:
//
//   row.ItemName = "金币";                          // a literal lives forever
//   row.ItemIcon = std::string_view(iconName);      // iconName must outlive row
//   row.ItemIcon = "icon_" + std::to_string(id);    // error: would view a temporary
//   std::string label = row.ItemName + " x2";      // joining makes a std::string
#pragma once

#include <string>
#include <string_view>

class TableText : public std::string_view {
 public:
  constexpr TableText() = default;
  constexpr TableText(const char* text) : std::string_view(text) {}
  constexpr TableText(std::string_view text) : std::string_view(text) {}
  TableText(const std::string& text) = delete;
  TableText(std::string&& text) = delete;

  std::string str() const { return std::string(*this); }
};

// Joining a cell with other text gives a std::string, as joining two strings does.
inline std::string operator+(const std::string& left, TableText right) {
  std::string joined;
  joined.reserve(left.size() + right.size());
  return joined.append(left).append(right);
}
inline std::string operator+(TableText left, const std::string& right) {
  std::string joined;
  joined.reserve(left.size() + right.size());
  return joined.append(left).append(right);
}
inline std::string operator+(const char* left, TableText right) {
  return std::string(left) + right;
}
inline std::string operator+(TableText left, const char* right) {
  return left + std::string(right);
}

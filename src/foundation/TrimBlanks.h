// TrimBlanks: a text without the spaces, tabs and line ends around it.
//
//   TrimBlanks("  42\r\n");   // "42"
#pragma once

#include <string_view>

inline std::string_view TrimBlanks(std::string_view text) {
  const char* blanks = " \t\r\n";
  std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

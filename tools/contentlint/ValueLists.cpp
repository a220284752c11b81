/*
 * Splits table strings into pieces and reads each piece strictly as an integer. The list readers
 * skip blank pieces, keep the readable ones in written order and collect the rest as text for the
 * messages.
 */
#include "ValueLists.h"

#include <charconv>

namespace contentlint {
namespace {

// Only spaces are removed; a tab stays and makes the number unreadable.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') {
    text.remove_prefix(1);
  }
  while (!text.empty() && text.back() == ' ') {
    text.remove_suffix(1);
  }
  return text;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  // At least one piece is returned, even for empty text, which is why ParsePairList may call
  // front() without a test.
  while (true) {
    const size_t end = text.find(separator, start);
    pieces.push_back(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) {
      return pieces;
    }
    start = end + 1;
  }
}

}  // namespace

std::optional<std::int64_t> ParseInteger(std::string_view piece, std::int64_t min, std::int64_t max) {
  const std::string_view text = Trim(piece);
  std::int64_t value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end must be compared too, or
  // "12x" would pass as 12.
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || value < min || value > max) {
    return std::nullopt;
  }
  return value;
}

IntList ParseIntList(std::string_view text) {
  IntList list;
  for (const std::string_view piece : Split(text, ',')) {
    if (Trim(piece).empty()) {
      continue;
    }
    if (const auto value = ParseInteger(piece)) {
      list.values.push_back(*value);
    } else {
      list.bad.emplace_back(piece);
    }
  }
  return list;
}

PairList ParsePairList(std::string_view text) {
  PairList list;
  for (const std::string_view pair : Split(text, ';')) {
    if (Trim(pair).empty()) {
      continue;
    }
    const std::vector<std::string_view> parts = Split(pair, ',');
    const auto key = ParseInteger(parts.front());
    // A pair needs exactly two parts, so "1" and "1,2,3" both go to bad.
    const auto value = parts.size() == 2 ? ParseInteger(parts[1]) : std::nullopt;
    if (key && value) {
      list.pairs.emplace_back(*key, *value);
    } else {
      list.bad.emplace_back(pair);
    }
  }
  return list;
}

}  // namespace contentlint

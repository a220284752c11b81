/*
 * Turns the text of table cells into numbers, lists, maps and pairs. The composite parsers cut the
 * text with Split and pass each piece to ParseInt. They differ in how they treat bad pieces: lists
 * and maps skip a piece that is not a number, while SplitPairList throws TableDataError.
 */
#include "tables/TableCells.h"

#include "tables/TableDataError.h"

#include <spdlog/fmt/fmt.h>

#include <charconv>
#include <string>

namespace {

std::string_view Trim(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

template <typename T>
std::optional<T> ParseDecimal(std::string_view text) {
  text = Trim(text);
  // std::from_chars accepts a leading minus but not a plus, so the plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be used up: " 12 " gives 12, but "12a" stops at the a and gives nothing. A
  // value too large for T, such as 2147483648 for 32 bits, is also refused.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int32_t> TableCells::ParseInt(std::string_view text) {
  return ParseDecimal<std::int32_t>(text);
}

std::optional<std::int64_t> TableCells::ParseLong(std::string_view text) {
  return ParseDecimal<std::int64_t>(text);
}

// Empty pieces are kept: "1,,2" gives three pieces and an empty text gives one. The pieces are
// views, so the text must outlive them.
std::vector<std::string_view> TableCells::Split(std::string_view text, char sep) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::vector<std::int32_t> TableCells::SplitListInfo(std::string_view info, char sep) {
  std::vector<std::int32_t> list;
  for (std::string_view piece : Split(info, sep)) {
    if (std::optional<std::int32_t> value = ParseInt(piece)) list.push_back(*value);
  }
  return list;
}

tsl::ordered_map<std::int32_t, std::int32_t> TableCells::SplitDicInfo(std::string_view infoKey,
                                                                      std::string_view infoValue, char sepKey,
                                                                      char sepValue) {
  const std::vector<std::string_view> keys = Split(infoKey, sepKey);
  const std::vector<std::string_view> values = Split(infoValue, sepValue);
  // Surplus values are ignored, but each key needs a value at its own index.
  if (values.size() < keys.size()) {
    throw TableDataError(fmt::format("{} keys in \"{}\" but only {} values in \"{}\"", keys.size(), infoKey,
                                     values.size(), infoValue));
  }
  tsl::ordered_map<std::int32_t, std::int32_t> dic;
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::optional<std::int32_t> key = ParseInt(keys[i]);
    const std::optional<std::int32_t> value = ParseInt(values[i]);
    // A repeated key keeps its first place in the order and takes the later value.
    if (key && value) dic[*key] = *value;
  }
  return dic;
}

std::vector<std::pair<std::int32_t, std::int32_t>> TableCells::SplitPairList(std::string_view info) {
  std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
  for (std::string_view piece : Split(info, ';')) {
    // Allows a closing separator: "1,10;2,20;" gives (1,10) and (2,20). A piece of blanks is not
    // empty and throws below.
    if (piece.empty()) continue;
    const std::vector<std::string_view> parts = Split(piece, ',');
    if (parts.size() < 2) {
      throw TableDataError(fmt::format("pair \"{}\" in \"{}\" has no value", piece, info));
    }
    // Parts after the second are ignored, and repeated keys stay as separate pairs.
    const std::optional<std::int32_t> key = ParseInt(parts[0]);
    const std::optional<std::int32_t> value = ParseInt(parts[1]);
    if (!key || !value) {
      throw TableDataError(fmt::format("pair \"{}\" in \"{}\" is not two integers", piece, info));
    }
    pairs.emplace_back(*key, *value);
  }
  return pairs;
}

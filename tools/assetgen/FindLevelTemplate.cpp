/*
 * Collects special icons from CSV text, finding both columns by header name, so their order in the
 * sheet does not matter. An unusable sheet gives an empty map and one warning, while a bad row
 * costs only that row.
 */
#include "FindLevelTemplate.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/core/Log.h"
#include "tables/schema/CsvReader.h"

namespace assetgen {

namespace {

int ColumnOf(const std::vector<std::string>& header, std::string_view name) {
  auto it = std::find(header.begin(), header.end(), name);
  return it == header.end() ? -1 : static_cast<int>(it - header.begin());
}

}  // namespace

std::map<int, std::string> FindLevelTemplate::SpecialIcons(std::string_view levelItemCsv) {
  std::map<int, std::string> icons;
  const tables::CsvDocument doc = tables::ParseCsv(levelItemCsv);
  const int idColumn = doc.records.empty() ? -1 : ColumnOf(doc.records[0].cells, "PrefabItemId");
  const int iconColumn = doc.records.empty() ? -1 : ColumnOf(doc.records[0].cells, "SpecialIcon");
  if (!doc.error.empty() || idColumn < 0 || iconColumn < 0) {
    platform::Log::Warning(
        "assetgen: the Level_Item sheet is unreadable or lacks PrefabItemId/SpecialIcon "
        "({}); level templates get no special clues",
        doc.error.empty() ? "no such columns" : doc.error);
    return icons;
  }
  for (size_t i = 1; i < doc.records.size(); ++i) {
    const std::vector<std::string>& cells = doc.records[i].cells;
    // The length test has to come before the cell read, since a row may be shorter than the
    // header.
    if (static_cast<int>(cells.size()) <= std::max(idColumn, iconColumn) || cells[iconColumn].empty())
      continue;
    const std::string& idText = cells[idColumn];
    int id = 0;
    // Both checks below are needed: from_chars takes the 12 of "12a" without an error but leaves
    // end before the last character.
    const auto [end, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
    if (ec != std::errc() || end != idText.data() + idText.size()) {
      platform::Log::Warning("assetgen: Level_Item row {}: PrefabItemId '{}' is no number",
                             doc.records[i].row, idText);
      continue;
    }
    // A repeated id keeps the icon of its last usable row.
    icons[id] = cells[iconColumn];
  }
  return icons;
}

}  // namespace assetgen

/*
 * Loads one CSV sheet per known schema into a map keyed by table name, and turns whatever goes
 * wrong into findings instead of stopping. Load works in two passes: schema by schema to read the
 * sheets, then over the directory to spot CSV files that match no schema. Checks later fetch
 * tables through Find and must handle nullptr.
 */
#include "ContentSet.h"

#include "tables/schema/TableCsv.h"
#include "tables/schema/TableFiles.h"
#include "tables/schema/TableSchemas.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <system_error>

namespace contentlint {
namespace fs = std::filesystem;

namespace {

// Row 1 is the header, so an issue at row 0 or 1 rejects the table, while a bad cell in row 5
// still lets the other rows through.
bool HeaderOk(const std::vector<tables::TableIssue>& issues) {
  return std::none_of(issues.begin(), issues.end(),
                      [](const tables::TableIssue& issue) { return issue.row <= 1; });
}

}  // namespace

ContentSet ContentSet::Load(const fs::path& tablesDir) {
  ContentSet set;
  for (const tables::TableSchema& schema : tables::AllTableSchemas()) {
    const fs::path sheet = tablesDir / (std::string(schema.name) + ".csv");
    std::string text;
    std::string error;
    if (!tables::ReadWholeFile(sheet, text, error)) {
      set.loadFindings_.AddTable(schema.name, fmt::format("no sheet {}", sheet.string()));
      continue;
    }
    tables::TableCsvResult result = tables::ReadTableCsv(schema, text);
    for (const tables::TableIssue& issue : result.issues) {
      // The finding has no column of its own, so a known column goes into the message; 0 or less
      // means none.
      set.loadFindings_.Add(
          schema.name, issue.row, issue.field,
          issue.column > 0 ? fmt::format("column {}: {}", issue.column, issue.message) : issue.message);
    }
    if (HeaderOk(result.issues)) {
      set.Put(std::move(result.table));
    }
  }
  std::error_code ec;
  std::vector<fs::path> strangers;
  for (const fs::directory_entry& entry : fs::directory_iterator(tablesDir, ec)) {
    const fs::path& path = entry.path();
    if (path.extension() == ".csv" && tables::FindTableSchema(path.stem().string()) == nullptr) {
      strangers.push_back(path);
    }
  }
  // A failed listing leaves the sheet findings from the first pass in place.
  if (ec) {
    set.loadFindings_.AddTable(tablesDir.string(), "cannot list the directory: " + ec.message());
  }
  // Sorted because directory order is unspecified and the findings should come out the same each
  // run.
  std::sort(strangers.begin(), strangers.end());
  for (const fs::path& path : strangers) {
    set.loadFindings_.AddTable(path.stem().string(),
                               fmt::format("{} is not a table of the game (misspelt name?)", path.string()));
  }
  return set;
}

const tables::TableData* ContentSet::Find(std::string_view table) const {
  const auto it = tables_.find(table);
  return it == tables_.end() ? nullptr : &it->second;
}

void ContentSet::Put(tables::TableData table) {
  const std::string name(table.schema->name);
  // A table put under a name already present replaces the earlier one.
  tables_.insert_or_assign(name, std::move(table));
}

}  // namespace contentlint

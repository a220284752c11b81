/*
 * Carries a table between a CSV sheet and typed rows. Reading parses the sheet, compares its
 * header with the schema and then converts the data rows, collecting issues with their positions
 * instead of stopping at the first bad cell. Writing puts out the field names and then the
 * formatted rows. The table keeps a pointer to the schema, so the schema must outlive its use.
 */
#include "tables/schema/TableCsv.h"

#include "tables/schema/CsvReader.h"
#include "tables/schema/CsvWriter.h"

#include <spdlog/fmt/fmt.h>

namespace tables {
namespace {

// Columns count from 1. Column 0, used for the sheet as a whole, and columns past the last field
// give an empty name.
std::string FieldNameAt(const TableSchema& schema, int column) {
  if (column < 1 || static_cast<size_t>(column) > schema.fields.size()) {
    return {};
  }
  return std::string(schema.fields[static_cast<size_t>(column - 1)].name);
}

void AddIssue(std::vector<TableIssue>& issues, const TableSchema& schema, int row, int column,
              std::string message) {
  issues.push_back({row, column, FieldNameAt(schema, column), std::move(message)});
}

void CheckHeader(const TableSchema& schema, const CsvRecord& header, std::vector<TableIssue>& issues) {
  const size_t expected = schema.fields.size();
  const size_t found = header.cells.size();
  // Running to the longer of the two lists reports both missing and surplus headers, with at most
  // one issue per column.
  for (size_t i = 0; i < std::max(expected, found); ++i) {
    const int column = static_cast<int>(i) + 1;
    if (i >= found) {
      AddIssue(issues, schema, header.row, column,
               fmt::format("header is missing '{}' (expected {} columns, found {})", schema.fields[i].name,
                           expected, found));
    } else if (i >= expected) {
      AddIssue(issues, schema, header.row, column,
               fmt::format("unexpected header '{}' (the table has {} fields)", header.cells[i], expected));
    } else if (header.cells[i] != schema.fields[i].name) {
      AddIssue(issues, schema, header.row, column,
               fmt::format("expected header '{}', found '{}'", schema.fields[i].name, header.cells[i]));
    }
  }
}

void ReadRow(const TableSchema& schema, const CsvRecord& record, TableCsvResult& result) {
  const size_t expected = schema.fields.size();
  if (record.cells.size() != expected) {
    // Points at the first missing or surplus cell: with 5 fields, a row of 2 cells is reported at
    // column 3 and a row of 7 at column 6.
    const size_t column = std::min(record.cells.size(), expected) + 1;
    AddIssue(result.issues, schema, record.row, static_cast<int>(column),
             fmt::format("row has {} cells, the table has {} fields", record.cells.size(), expected));
    return;
  }
  TableRow row{record.row, {}};
  // After a bad cell the loop goes on, so all bad cells of the row are reported. The row itself is
  // then left out, since its remaining values would no longer line up with the fields.
  bool rowOk = true;
  for (size_t i = 0; i < expected; ++i) {
    std::string error;
    auto value = ParseFieldText(schema.fields[i], record.cells[i], error);
    if (!value) {
      AddIssue(result.issues, schema, record.row, static_cast<int>(i) + 1, std::move(error));
      rowOk = false;
      continue;
    }
    row.values.push_back(std::move(*value));
  }
  if (rowOk) {
    result.table.rows.push_back(std::move(row));
  }
}

}  // namespace

TableCsvResult ReadTableCsv(const TableSchema& schema, std::string_view text) {
  TableCsvResult result;
  result.table.schema = &schema;
  CsvDocument doc = ParseCsv(text);
  if (doc.records.empty() && doc.error.empty()) {
    AddIssue(result.issues, schema, 1, 0, "the sheet is empty; it needs at least its header row");
    return result;
  }
  if (!doc.records.empty()) {
    CheckHeader(schema, doc.records.front(), result.issues);
  }
  // Cells are matched to fields by position, so data rows are read only once the header has
  // matched.
  if (result.ok()) {
    for (size_t i = 1; i < doc.records.size(); ++i) {
      ReadRow(schema, doc.records[i], result);
    }
  }
  // Added last, so that records parsed before the syntax error are still checked and reported.
  if (!doc.error.empty()) {
    AddIssue(result.issues, schema, doc.errorRow, doc.errorColumn, doc.error);
  }
  return result;
}

std::string WriteTableCsv(const TableData& table) {
  std::string out;
  if (table.schema == nullptr) {
    return out;
  }
  std::vector<std::string> cells;
  for (const FieldSchema& field : table.schema->fields) {
    cells.emplace_back(field.name);
  }
  AppendCsvRecord(out, cells);
  for (const TableRow& row : table.rows) {
    cells.clear();
    for (const FieldValue& value : row.values) {
      cells.push_back(FormatFieldValue(value));
    }
    AppendCsvRecord(out, cells);
  }
  return out;
}

// A row or column of 0 is left out of the text. A full position reads like "shop.csv: row 3,
// column 2 (ItemId): " followed by the message.
std::string FormatIssue(std::string_view source, const TableIssue& issue) {
  std::string where(source);
  if (issue.row > 0) {
    where += fmt::format(": row {}", issue.row);
  }
  if (issue.column > 0) {
    where += fmt::format(", column {}", issue.column);
    if (!issue.field.empty()) {
      where += fmt::format(" ({})", issue.field);
    }
  }
  return where + ": " + issue.message;
}

}  // namespace tables

// TableCsv: a table's CSV sheet read into typed rows by its schema, and written back.
//
// The sheet's first row must name the schema's fields in order. Every problem
// is reported with its row and column, counted as a spreadsheet shows them
// (header = row 1, first column = column 1), and with the field's name.
//
//   tables::TableCsvResult result = tables::ReadTableCsv(*schema, text);
//   for (const tables::TableIssue& issue : result.issues) {
//     std::cerr << tables::FormatIssue("Level_Item.csv", issue) << "\n";
//   }
//   std::string again = tables::WriteTableCsv(result.table);
#pragma once

#include "tables/schema/TableData.h"
#include "tables/schema/TableSchema.h"

#include <string>
#include <string_view>
#include <vector>

namespace tables {

struct TableIssue {
  int row = 0;     // 0: the table as a whole
  int column = 0;  // 0: the row as a whole
  std::string field;
  std::string message;
};

struct TableCsvResult {
  TableData table;  // the rows that parsed; a row with any bad cell is left out
  std::vector<TableIssue> issues;
  bool ok() const { return issues.empty(); }
};

TableCsvResult ReadTableCsv(const TableSchema& schema, std::string_view text);

std::string WriteTableCsv(const TableData& table);

// "Level_Item.csv: row 4, column 2 (PrefabItemId): 'x' is not an integer (int column)"
std::string FormatIssue(std::string_view source, const TableIssue& issue);

}  // namespace tables

// TableData: the rows of one table held as typed values, in file order.
//
// Each row remembers the row it came from (spreadsheet numbering: the header
// is row 1, so the first data row is row 2) so that checks can point at it.
//
//   const tables::TableData& levels = ...;
//   for (const tables::TableRow& row : levels.rows) {
//     std::int64_t id = levels.Int(row, "ID");
//     const std::string& icon = levels.Text(row, "SpecialIcon");
//   }
#pragma once

#include "tables/schema/FieldValue.h"
#include "tables/schema/TableSchema.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

struct TableRow {
  int sourceRow = 0;
  std::vector<FieldValue> values;
};

struct TableData {
  const TableSchema* schema = nullptr;
  std::vector<TableRow> rows;

  // The integer in `field`, or 0 when the field is unknown or not an integer.
  std::int64_t Int(const TableRow& row, std::string_view field) const;
  // The text in `field`, or an empty string when the field is not a string.
  const std::string& Text(const TableRow& row, std::string_view field) const;
};

}  // namespace tables

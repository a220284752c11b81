// TableWriter: encodes rows into the binary table file that the game reads.
//
// Layout: the row count as a big-endian signed 32-bit number, then the rows
// back to back. A row is a big-endian signed 16-bit length, then its fields in
// schema order without separators: ints and floats as 4 big-endian bytes,
// shorts and bools as 2, longs, doubles and dates as 8, strings as a signed
// 16-bit length that counts its own 2 bytes followed by the UTF-8 bytes. The
// game reads the row length but never uses it; this writer stores the row's
// whole size, its own 2 bytes included, as strings do.
//
//   tables::TableWriter writer(*tables::FindTableSchema("Range_Item"));
//   std::string error;
//   if (!writer.AddRow({std::int64_t{1}, std::int64_t{2}, std::int64_t{5}}, error)) Report(error);
//   std::vector<std::uint8_t> bytes = writer.Bytes();
#pragma once

#include "tables/schema/FieldValue.h"
#include "tables/schema/TableSchema.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tables {

class TableWriter {
 public:
  // The row length is a signed 16-bit number, so no row may be longer.
  static constexpr size_t kMaxRowBytes = 32767;

  explicit TableWriter(const TableSchema& schema) : schema_(schema) {}

  // Appends one row, or leaves the table unchanged and says why in `error`
  // ("field ItemNum: 70000 is out of range for short (...)").
  bool AddRow(const std::vector<FieldValue>& values, std::string& error);

  std::vector<std::uint8_t> Bytes() const;
  std::int32_t RowCount() const { return rowCount_; }

 private:
  const TableSchema& schema_;
  std::vector<std::uint8_t> rows_;
  std::int32_t rowCount_ = 0;
};

}  // namespace tables

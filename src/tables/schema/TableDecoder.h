// TableDecoder: reads a binary table file back into typed rows, for tools.
//
// It reads exactly as the game's row reader does (big-endian numbers, a row
// length that is read but not trusted, strings whose length counts its own two
// bytes) and checks every read against the bytes that are left. A file that
// ends early keeps the rows completed before the break and reports an error;
// oddities that the game shrugs off (a negative row count, a row length that
// disagrees with the row, bytes after the last row, text that is not UTF-8)
// become warnings.
//
//   tables::DecodedTable decoded = tables::TableDecoder::Decode(*schema, bytes);
//   for (const std::string& warning : decoded.warnings) std::cerr << warning << "\n";
//   if (!decoded.ok()) std::cerr << decoded.error << "\n";   // rows so far are still there
#pragma once

#include "tables/schema/TableData.h"
#include "tables/schema/TableSchema.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tables {

struct DecodedTable {
  TableData table;
  std::int32_t declaredRows = 0;
  std::vector<std::string> warnings;
  std::string error;
  bool ok() const { return error.empty(); }
};

class TableDecoder {
 public:
  static DecodedTable Decode(const TableSchema& schema, std::span<const std::uint8_t> bytes);
};

}  // namespace tables

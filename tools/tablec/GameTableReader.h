// GameTableReader: reads a table file with the game's own reader (the row
// classes through LocalModelManager) and turns the row objects back into
// typed cells in schema order, so that a dump shows what the game sees.
//
// Each table has a small writer naming its row class's fields in schema
// order; a writer whose cells do not fit the schema is reported as an error.
// The reader's own log lines (a damaged table, bad text) reach the log as
// they always do, and the result counts them.
//
//   auto bytes = std::make_shared<const std::vector<std::uint8_t>>(raw);
//   tablec::GameTableRead read = tablec::ReadWithGameReader(*schema, bytes);
//   std::string csv = tables::WriteTableCsv(read.table);
#pragma once

#include "tables/schema/TableData.h"
#include "tables/schema/TableSchema.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tablec {

struct GameTableRead {
  tables::TableData table;        // the rows the reader produced, in file order
  std::int32_t declaredRows = 0;  // the count at the head of the file (0 when it has none)
  std::size_t endOfRows = 0;      // the cursor after the last row read
  int readerLogLines = 0;         // lines the reader wrote to the log while reading
  std::vector<std::string> errors;
};

GameTableRead ReadWithGameReader(const tables::TableSchema& schema,
                                 std::shared_ptr<const std::vector<std::uint8_t>> bytes);

// The tables that have a writer, in LocalModelManager's order.
std::vector<std::string_view> TablesWithWriters();

}  // namespace tablec

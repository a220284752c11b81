// TableSchemas: the one list of the game's 26 configuration tables.
//
// The table compiler, the content checker and the reader's tests all take the
// field layout from here, so a field added in one place reaches all of them.
// The list runs in the order in which the game's table manager holds its
// models, which is also the order in which the tables are loaded at start.
//
//   for (const tables::TableSchema& schema : tables::AllTableSchemas()) {
//     Load("Assets/ResourcesTemp/Pack/ExcelData/" + std::string(schema.name) + ".bytes");
//   }
//   const tables::TableSchema* level = tables::FindTableSchema("Level_Item");
#pragma once

#include "tables/schema/TableSchema.h"

#include <string_view>
#include <vector>

namespace tables {

const std::vector<TableSchema>& AllTableSchemas();

// The schema of the table with exactly this name, or nullptr.
const TableSchema* FindTableSchema(std::string_view name);

}  // namespace tables

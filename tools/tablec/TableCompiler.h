// TableCompiler: the work behind `tablec`, callable from tests.
//
// A table is named by its file: content/tables/Level_Item.csv compiles with
// the schema of Level_Item into Level_Item.bytes, and a dump of
// Level_Item.bytes prints Level_Item's sheet. Compiling a dump gives back the
// same bytes.
//
//   tablec::Outcome outcome = tablec::CompileFile("Level_Item.csv", "out/Level_Item.bytes");
//   for (const std::string& line : outcome.errors) std::cerr << line << "\n";
//   std::string csv;
//   tablec::DumpFile("out/Level_Item.bytes", csv);
#pragma once

#include "tables/schema/TableSchema.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tablec {

struct Outcome {
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  std::vector<std::string> notes;  // what was done, for the build log
  bool ok() const { return errors.empty(); }
};

// CSV text to table bytes; every problem goes to `errors`, prefixed by `source`.
std::optional<std::vector<std::uint8_t>> CompileText(const tables::TableSchema& schema, std::string_view text,
                                                     std::string_view source,
                                                     std::vector<std::string>& errors);

// On failure nothing is written, and an older output is removed so that a
// build cannot go on with stale data.
Outcome CompileFile(const std::filesystem::path& csv, const std::filesystem::path& bytes);

// Reads table bytes with the game's own reader (the row classes) and prints
// the rows as CSV, header = the schema's field names. The reader's log lines
// go to the log; a short read is an error, bytes after the rows a warning.
// Prints the rows completed before any error, so `csv` is worth showing even then.
Outcome DumpBytes(const tables::TableSchema& schema, std::vector<std::uint8_t> bytes, std::string_view source,
                  std::string& csv);
Outcome DumpFile(const std::filesystem::path& bytes, std::string& csv);

// Compiles IN/<Table>.csv to OUT/<Table>.bytes where the output is missing or
// older than its sheet (all of them with `force`), and keeps going past errors.
Outcome CompileDir(const std::filesystem::path& inDir, const std::filesystem::path& outDir, bool force);

}  // namespace tablec

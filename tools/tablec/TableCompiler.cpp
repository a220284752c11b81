/*
 * Converts tables between CSV sheets and binary table bytes, with the file's stem choosing the
 * schema in both directions. Compiling runs from CompileDir through CompileFile to CompileText,
 * which works purely in memory; dumping runs from DumpFile to DumpBytes, which hands the bytes to
 * ReadWithGameReader and checks what came back. Problems travel as text in an Outcome, whose ok()
 * depends on errors alone, so later steps test it to decide whether to go on.
 */
#include "TableCompiler.h"

#include "GameTableReader.h"

#include "tables/schema/TableCsv.h"
#include "tables/schema/TableFiles.h"
#include "tables/schema/TableSchemas.h"
#include "tables/schema/TableWriter.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <memory>
#include <system_error>

namespace tablec {
namespace fs = std::filesystem;

namespace {

// The stem drops only the last extension, so Level_Item.csv and out/Level_Item.bytes both look up
// Level_Item. A null result always comes with an entry in `errors`.
const tables::TableSchema* SchemaForFile(const fs::path& file, std::vector<std::string>& errors) {
  const std::string name = file.stem().string();
  const tables::TableSchema* schema = tables::FindTableSchema(name);
  if (schema == nullptr) {
    errors.push_back(
        fmt::format("{}: unknown table '{}' (the file must be named after a table, such as "
                    "Level_Item{})",
                    file.string(), name, file.extension().string()));
  }
  return schema;
}

// Best effort: a file that was never there, or that cannot be removed, goes unreported.
void RemoveStale(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

// Compares modification times only, and a tie counts as up to date. A missing output or a sheet
// whose time cannot be read gives false, so the sheet goes on to CompileFile.
bool IsUpToDate(const fs::path& csv, const fs::path& bytes) {
  std::error_code ec;
  const auto out = fs::last_write_time(bytes, ec);
  if (ec) {
    return false;
  }
  const auto in = fs::last_write_time(csv, ec);
  return !ec && out >= in;
}

template <typename T>
void Append(std::vector<T>& to, std::vector<T>&& from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

std::optional<std::vector<std::uint8_t>> CompileText(const tables::TableSchema& schema, std::string_view text,
                                                     std::string_view source,
                                                     std::vector<std::string>& errors) {
  // Nothing stops at the first problem: the rows that came out of the sheet are offered to the
  // writer even when parsing found issues, so one run can report both kinds.
  const tables::TableCsvResult sheet = tables::ReadTableCsv(schema, text);
  for (const tables::TableIssue& issue : sheet.issues) {
    errors.push_back(tables::FormatIssue(source, issue));
  }
  tables::TableWriter writer(schema);
  for (const tables::TableRow& row : sheet.table.rows) {
    std::string error;
    if (!writer.AddRow(row.values, error)) {
      errors.push_back(fmt::format("{}: row {}: {}", source, row.sourceRow, error));
    }
  }
  // No partial table gets out. If the writer holds 2 rows of a sheet's 3, the counts differ and
  // the result is empty.
  if (!sheet.ok() || writer.RowCount() != static_cast<std::int32_t>(sheet.table.rows.size())) {
    return std::nullopt;
  }
  return writer.Bytes();
}

Outcome CompileFile(const fs::path& csv, const fs::path& bytes) {
  Outcome outcome;
  const tables::TableSchema* schema = SchemaForFile(csv, outcome.errors);
  std::string text;
  std::string error;
  if (schema != nullptr && !tables::ReadWholeFile(csv, text, error)) {
    outcome.errors.push_back(error);
  }
  // Covers both the unknown table and the unreadable sheet. Past this point `schema` is not null,
  // which the dereference below needs.
  if (!outcome.ok()) {
    RemoveStale(bytes);
    return outcome;
  }
  const auto compiled = CompileText(*schema, text, csv.string(), outcome.errors);
  if (!compiled) {
    RemoveStale(bytes);
    return outcome;
  }
  if (!tables::WriteFileAtomically(bytes, *compiled, error)) {
    outcome.errors.push_back(error);
    RemoveStale(bytes);
  }
  return outcome;
}

Outcome DumpBytes(const tables::TableSchema& schema, std::vector<std::uint8_t> bytes, std::string_view source,
                  std::string& csv) {
  Outcome outcome;
  csv.clear();
  if (bytes.size() < 4) {
    outcome.errors.push_back(
        fmt::format("{}: a table needs 4 bytes for its row count, it has {}", source, bytes.size()));
    return outcome;
  }
  // Taken before the move below empties `bytes`; the check for trailing bytes still needs the
  // size.
  const std::size_t size = bytes.size();
  const GameTableRead read =
      ReadWithGameReader(schema, std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)));
  for (const std::string& error : read.errors) outcome.errors.push_back(fmt::format("{}: {}", source, error));
  const auto rows = static_cast<std::int64_t>(read.table.rows.size());
  // Trailing bytes are looked at only once the row counts agree, since after a short read the
  // cursor does not mark the end of the table. With 100 bytes and a cursor at 96, the warning
  // speaks of 4.
  if (rows != read.declaredRows) {
    outcome.errors.push_back(fmt::format("{}: the game's reader read {} of the {} rows the table declares",
                                         source, rows, read.declaredRows));
  } else if (read.endOfRows != size) {
    outcome.warnings.push_back(fmt::format("{}: {} bytes after the last row, which the game ignores", source,
                                           size - read.endOfRows));
  }
  if (read.readerLogLines > 0 && outcome.ok()) {
    outcome.warnings.push_back(
        fmt::format("{}: the game's reader logged {} lines while reading; the sheet may not compile back to "
                    "the same bytes",
                    source, read.readerLogLines));
  }
  csv = tables::WriteTableCsv(read.table);
  return outcome;
}

Outcome DumpFile(const fs::path& bytes, std::string& csv) {
  Outcome outcome;
  csv.clear();
  const tables::TableSchema* schema = SchemaForFile(bytes, outcome.errors);
  std::string raw;
  std::string error;
  if (schema == nullptr) {
    return outcome;
  }
  if (!tables::ReadWholeFile(bytes, raw, error)) {
    outcome.errors.push_back(error);
    return outcome;
  }
  // Each char converts modulo 256, so a char of -1 becomes the byte 255 and binary content
  // survives the trip through a string.
  return DumpBytes(*schema, std::vector<std::uint8_t>(raw.begin(), raw.end()), bytes.string(), csv);
}

Outcome CompileDir(const fs::path& inDir, const fs::path& outDir, bool force) {
  Outcome outcome;
  std::error_code ec;
  std::vector<fs::path> sheets;
  // If the directory cannot be opened, `ec` is set and the iterator starts at its end, so the body
  // is skipped and the check after the loop reports it. The extension match is case-sensitive.
  for (const fs::directory_entry& entry : fs::directory_iterator(inDir, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".csv") {
      sheets.push_back(entry.path());
    }
  }
  if (ec) {
    outcome.errors.push_back(fmt::format("{}: cannot list the directory: {}", inDir.string(), ec.message()));
    return outcome;
  }
  fs::create_directories(outDir, ec);
  if (ec) {
    outcome.errors.push_back(
        fmt::format("{}: cannot create the directory: {}", outDir.string(), ec.message()));
    return outcome;
  }
  // Directory order is unspecified; sorting keeps the messages in the same order from run to run.
  std::sort(sheets.begin(), sheets.end());
  int compiled = 0;
  for (const fs::path& csv : sheets) {
    const fs::path bytes = outDir / (csv.stem().string() + ".bytes");
    if (!force && IsUpToDate(csv, bytes)) {
      continue;
    }
    Outcome one = CompileFile(csv, bytes);
    compiled += one.ok() ? 1 : 0;
    Append(outcome.errors, std::move(one.errors));
    Append(outcome.warnings, std::move(one.warnings));
  }
  // The total includes sheets that were skipped or failed: 10 sheets with 7 up to date and 1
  // failing give "2 of 10".
  outcome.notes.push_back(
      fmt::format("tablec: {} of {} tables compiled into {}", compiled, sheets.size(), outDir.string()));
  return outcome;
}

}  // namespace tablec

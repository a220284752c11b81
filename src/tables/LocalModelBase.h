// LocalModelBase: the part of every table model that does not depend on the
// row class: finding the table's bytes in the registry's cache, walking the
// rows, and the log lines of a failed load or a missing key.
//
// LocalModel<T, Key> builds on it; game code uses the typed models instead:
//
//   std::vector<Range_Item> rows;
//   std::shared_ptr<const LocalBean::Bytes> bytes;            // what the rows' text views
//   bool ok = LocalModelBase::ReadRows(Range_Item(), rows, bytes);   // a table cut short throws TableDataError
#pragma once

#include "tables/BeanBuilder.h"
#include "tables/LocalBean.h"
#include "tables/TableDataError.h"
#include "tables/TableTextCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/fmt/fmt.h>

class LocalModelBase {
 public:
  // The big-endian signed 32-bit row count in bytes 0..3 (throws when shorter).
  static std::int32_t GetElementCount(const LocalBean::Bytes& raws);
  // "Pack/ExcelData/" + filename; used only in log lines.
  static std::string GetDbFileName(std::string_view filename);

  // Loads the table named by `builder` from DataModuleManger's cache and
  // appends every row it reads to `rows`, in file order; `bytes` keeps the
  // table's bytes, which the rows' text cells view. A missing table is logged
  // and gives false. A table that reads fewer rows than it announces (cut
  // short, or damaged before or after its first row) throws TableDataError
  // and keeps none of them: a table missing its last rows loses cases,
  // rewards or guide steps without a word, so it is refused like any other
  // damaged table. Rows are built in place in one vector,
  // so a table costs one allocation for its rows however many it has, and its
  // text is checked in one pass.
  template <typename Row>
  static bool ReadRows(const BeanBuilder& builder, std::vector<Row>& rows,
                       std::shared_ptr<const LocalBean::Bytes>& bytes) {
    const std::string_view name = builder.GetFilename();
    try {
      bytes = FindTable(name);
    } catch (const std::exception& error) {
      LogFailedLoad(error.what());
      return false;
    }
    if (!bytes) return false;
    const std::size_t firstRow = rows.size();
    Outcome outcome;
    {
      TableTextCheck check(*bytes);
      outcome = ReadAllRows(rows, *bytes, &check);
      if (!check.AllValid()) {
        // Some cell is not UTF-8: read again, checking and logging cell by cell.
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(firstRow), rows.end());
        outcome = ReadAllRows(rows, *bytes, nullptr);
      }
    }
    for (int i = 0; i < outcome.failedRows; ++i) LogFailedRow(name);
    if (!outcome.error.empty() && outcome.announced > 0) {
      const std::size_t read = rows.size() - firstRow;
      rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(firstRow), rows.end());
      throw TableDataError(read == 0 ? std::string(name) + ": " + outcome.error + ", before its first row"
                                     : fmt::format("{}: {}, after {} of the {} rows it announces", name,
                                                   outcome.error, read, outcome.announced));
    }
    if (!outcome.error.empty()) LogFailedLoad(outcome.error);
    return outcome.error.empty();
  }

  // The warning of a lookup that found nothing.
  static void LogMissingKey(std::string_view modelClassName, std::int64_t key);

 private:
  struct Outcome {
    int failedRows = 0;    // rows whose reader reported failure
    std::int32_t announced = 0;  // the row count the file gives
    std::string error;     // why the load stopped early, or empty
  };

  // The cached bytes of table `name`; nullptr, logged, for a table without
  // bytes; throws for a name that was never cached.
  static std::shared_ptr<const LocalBean::Bytes> FindTable(std::string_view name);
  // No more rows than the count says, and no more than the bytes can hold (a
  // row is at least its two length bytes), so a damaged count cannot make a
  // huge reservation.
  static std::size_t RowsToReserve(std::int32_t count, std::size_t size) {
    if (count <= 0 || size < 4) return 0;
    return std::min(static_cast<std::size_t>(count), (size - 4) / 2 + 1);
  }
  // Reads every row the count announces; a row whose read throws is dropped
  // and ends the load.
  template <typename Row>
  static Outcome ReadAllRows(std::vector<Row>& rows, const LocalBean::Bytes& bytes, TableTextCheck* check) {
    Outcome outcome;
    try {
      const std::int32_t count = GetElementCount(bytes);
      outcome.announced = count;
      rows.reserve(rows.size() + RowsToReserve(count, bytes.size()));
      std::int32_t start = 4;
      for (std::int32_t i = 0; i < count; ++i) {
        Row& row = rows.emplace_back();
        try {
          start = row.readFromBytes(bytes, start, check);
        } catch (...) {
          rows.pop_back();
          throw;
        }
        if (start < 0) ++outcome.failedRows;
      }
    } catch (const std::exception& error) {
      outcome.error = error.what();
    }
    return outcome;
  }
  static void LogFailedRow(std::string_view name);
  static void LogFailedLoad(const std::string& message);
};

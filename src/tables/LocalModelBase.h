// LocalModelBase: the part of every table model that does not depend on the
// row class: finding the table's bytes in the registry's cache, walking the
// rows, and the log lines of a failed load or a missing key.
//
// LocalModel<T, Key> builds on it; game code uses the typed models instead:
//
//   std::vector<Range_Item> rows;
//   bool ok = LocalModelBase::ReadRows(Range_Item(), rows);   // rows read before a failure are kept
#pragma once

#include "tables/BeanBuilder.h"
#include "tables/LocalBean.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LocalModelBase {
 public:
  // The big-endian signed 32-bit row count in bytes 0..3 (throws when shorter).
  static std::int32_t GetElementCount(const LocalBean::Bytes& raws);
  // "Pack/ExcelData/" + filename; used only in log lines.
  static std::string GetDbFileName(const std::string& filename);

  // Loads the table named by `builder` from DataModuleManger's cache and
  // appends every row it reads to `rows`, in file order. A missing or damaged
  // table is logged and gives false; rows read before the damage are kept.
  // Rows are built in place in one vector, so a table costs one allocation
  // for its rows however many it has.
  template <typename Row>
  static bool ReadRows(const BeanBuilder& builder, std::vector<Row>& rows) {
    const std::string name = builder.GetFilename();
    try {
      const std::shared_ptr<const LocalBean::Bytes> bytes = FindTable(name);
      if (!bytes) return false;
      const std::int32_t count = GetElementCount(*bytes);
      rows.reserve(rows.size() + RowsToReserve(count, bytes->size()));
      std::int32_t start = 4;
      for (std::int32_t i = 0; i < count; ++i) {
        start = ReadRow(rows, bytes, start);
        if (start < 0) LogFailedRow(name);
      }
      return true;
    } catch (const std::exception& error) {
      LogFailedLoad(error);
      return false;
    }
  }

  // The warning of a lookup that found nothing.
  static void LogMissingKey(std::string_view modelClassName, std::int64_t key);

 private:
  // The cached bytes of table `name`; nullptr, logged, for a table without bytes.
  static std::shared_ptr<const LocalBean::Bytes> FindTable(const std::string& name);
  // No more rows than the count says, and no more than the bytes can hold (a
  // row is at least its two length bytes), so a damaged count cannot make a
  // huge reservation.
  static std::size_t RowsToReserve(std::int32_t count, std::size_t size) {
    if (count <= 0 || size < 4) return 0;
    return std::min(static_cast<std::size_t>(count), (size - 4) / 2 + 1);
  }
  // A row whose read throws is dropped before the error goes on.
  template <typename Row>
  static std::int32_t ReadRow(std::vector<Row>& rows, const std::shared_ptr<const LocalBean::Bytes>& bytes,
                              std::int32_t start) {
    Row& row = rows.emplace_back();
    try {
      return row.readFromBytes(bytes, start);
    } catch (...) {
      rows.pop_back();
      throw;
    }
  }
  static void LogFailedRow(const std::string& name);
  static void LogFailedLoad(const std::exception& error);
};

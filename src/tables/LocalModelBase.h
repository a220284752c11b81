// LocalModelBase: the part of every table model that does not depend on the
// row class: finding the table's bytes in the registry's cache, walking the
// rows, and the log lines of a failed load or a missing key.
//
// LocalModel<T, Key> builds on it; game code uses the typed models instead:
//
//   bool ok = LocalModelBase::ReadRows(*builder, [&](std::shared_ptr<LocalBean> row) { Keep(row); });
#pragma once

#include "tables/BeanBuilder.h"
#include "tables/LocalBean.h"

#include <cstdint>
#include <functional>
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

  // Loads the table named by `builder` from DataModuleManger's cache and hands
  // every row it reads to `append`, in file order. A missing or damaged table
  // is logged and gives false; rows read before the damage are kept.
  static bool ReadRows(const BeanBuilder& builder,
                       const std::function<void(std::shared_ptr<LocalBean>)>& append);

  // The warning of a lookup that found nothing.
  static void LogMissingKey(std::string_view modelClassName, std::int64_t key);
};

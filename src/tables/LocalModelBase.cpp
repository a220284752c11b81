/*
 * Supplies the row-independent steps that ReadRows calls: fetching a table's bytes by name,
 * decoding its row count and writing the log lines.
 */
#include "tables/LocalModelBase.h"

#include "platform/core/Log.h"
#include "tables/DataModuleManger.h"
#include "tables/TableReadError.h"

std::int32_t LocalModelBase::GetElementCount(const LocalBean::Bytes& raws) {
  if (raws.size() < 4) {
    throw TableReadError(fmt::format("a table needs 4 bytes for its row count, it has {}", raws.size()));
  }
  // Each byte is widened to unsigned before its shift, so a high byte of 0x80 or more does not
  // overflow a signed int. Bytes 00 00 01 02 give 258.
  const std::uint32_t count = (std::uint32_t{raws[0]} << 24) | (std::uint32_t{raws[1]} << 16) |
                              (std::uint32_t{raws[2]} << 8) | std::uint32_t{raws[3]};
  // FF FF FF FF becomes -1; ReadAllRows then reserves nothing and its loop does not run.
  return static_cast<std::int32_t>(count);
}

std::string LocalModelBase::GetDbFileName(std::string_view filename) {
  return "Pack/ExcelData/" + std::string(filename);
}

std::shared_ptr<const LocalBean::Bytes> LocalModelBase::FindTable(std::string_view name) {
  std::shared_ptr<const LocalBean::Bytes> bytes = DataModuleManger::getInstance().GetTextAssetData(name);
  // The null pointer is still returned, and ReadRows turns it into false.
  if (!bytes) platform::Log::Error("Config file:{} not Find", GetDbFileName(name));
  return bytes;
}

void LocalModelBase::LogFailedRow(std::string_view name) {
  platform::Log::Error("read resource file failed :: {}", GetDbFileName(name));
}

void LocalModelBase::LogFailedLoad(const std::string& message) {
  platform::Log::Info("{}", message);
}

void LocalModelBase::LogMissingKey(std::string_view modelClassName, std::int64_t key) {
  platform::Log::Warning("{} find element Error key = {}", modelClassName, key);
}

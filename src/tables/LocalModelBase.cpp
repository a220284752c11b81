#include "tables/LocalModelBase.h"

#include "platform/core/Log.h"
#include "tables/DataModuleManger.h"
#include "tables/TableReadError.h"

#include <exception>

std::int32_t LocalModelBase::GetElementCount(const LocalBean::Bytes& raws) {
  if (raws.size() < 4) {
    throw TableReadError(fmt::format("a table needs 4 bytes for its row count, it has {}", raws.size()));
  }
  const std::uint32_t count = (std::uint32_t{raws[0]} << 24) | (std::uint32_t{raws[1]} << 16) |
                              (std::uint32_t{raws[2]} << 8) | std::uint32_t{raws[3]};
  return static_cast<std::int32_t>(count);
}

std::string LocalModelBase::GetDbFileName(const std::string& filename) {
  return "Pack/ExcelData/" + filename;
}

bool LocalModelBase::ReadRows(const BeanBuilder& builder,
                              const std::function<void(std::shared_ptr<LocalBean>)>& append) {
  const std::string name = builder.GetFilename();
  const std::string path = GetDbFileName(name);
  try {
    std::shared_ptr<const LocalBean::Bytes> bytes = DataModuleManger::getInstance().GetTextAssetData(name);
    if (!bytes) {
      platform::Log::Error("Config file:{} not Find", path);
      return false;
    }
    const std::int32_t count = GetElementCount(*bytes);
    std::int32_t start = 4;
    for (std::int32_t i = 0; i < count; ++i) {
      std::shared_ptr<LocalBean> row = builder.createBean();
      start = row->readFromBytes(bytes, start);
      if (start < 0) platform::Log::Error("read resource file failed :: {}", path);
      append(std::move(row));
    }
    return true;
  } catch (const std::exception& error) {
    platform::Log::Info("{}", error.what());
    return false;
  }
}

void LocalModelBase::LogMissingKey(std::string_view modelClassName, std::int64_t key) {
  platform::Log::Warning("{} find element Error key = {}", modelClassName, key);
}

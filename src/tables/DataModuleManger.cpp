/*
 * Fills the table cache through an asynchronous byte source, then builds the data modules and
 * keeps them in a registry keyed by name. A registration runs in fixed stages: fresh table models,
 * one load at a time, a row check over the whole cache, and then the modules. The models read
 * their bytes from the same cache, so tables have to be stored before a module asks for rows.
 * Reference checking is a separate call that needs the cache already filled.
 */
#include "tables/DataModuleManger.h"

#include "tables/LocalModelBase.h"
#include "tables/LocalModelManager.h"
#include "tables/TableDataError.h"
#include "tables/lint/TableReferences.h"
#include "tables/modules/ChapterGameDataModule.h"
#include "tables/modules/ChaptersDataModule.h"
#include "tables/modules/CompetitionSeasonDataModule.h"
#include "tables/modules/HeadDataModule.h"
#include "tables/modules/ItemDataModule.h"
#include "tables/modules/LevelDataModule.h"
#include "tables/modules/LevelPoolDataModule.h"
#include "tables/modules/MatchLevelDataModule.h"
#include "tables/modules/MatchRobotDataModule.h"
#include "tables/modules/NewUserGuideDataModule.h"
#include "tables/modules/NewUserGuideListDataModule.h"
#include "tables/modules/OperaDataModule.h"
#include "tables/modules/PackageDataModule.h"
#include "tables/modules/PreLoadModule.h"
#include "tables/modules/RangeDataModule.h"
#include "tables/modules/RankDataModule.h"
#include "tables/modules/RankRewardDataModule.h"
#include "tables/modules/RewardPoolDataModule.h"
#include "tables/modules/RobotBehaverDataModule.h"
#include "tables/modules/RobotDataModule.h"
#include "tables/modules/SearchElementDataModule.h"
#include "tables/modules/SearchLevelDataModule.h"
#include "tables/modules/SegmentDataModule.h"
#include "tables/modules/ShopDataModule.h"

#include <stdexcept>

std::shared_ptr<LocalModelManager> DataModuleManger::localModelManager;
std::int32_t DataModuleManger::DataTotal = 0;

DataModuleManger& DataModuleManger::getInstance() {
  static DataModuleManger instance;
  return instance;
}

LocalModelManager& DataModuleManger::GetLocalModelManager() {
  if (!localModelManager) localModelManager = std::make_shared<LocalModelManager>();
  return *localModelManager;
}

platform::Task<void> DataModuleManger::RegisterDataModule(ByteSource source, ProgressCallback onProgress) {
  if (!source) throw std::invalid_argument("RegisterDataModule needs a byte source");
  // Models keep the bytes they were loaded from, so a repeated registration needs a new set to see
  // the new files. Rows lent out by ShareRows hold the previous set alive.
  localModelManager = std::make_shared<LocalModelManager>();
  const std::vector<std::string_view>& rowClasses = LocalModelManager::RowClassNames();
  DataTotal = static_cast<std::int32_t>(rowClasses.size());
  if (onProgress) onProgress(0, DataTotal);

  std::int32_t loaded = 0;
  for (std::string_view rowClass : rowClasses) {
    const std::string name(rowClass);
    // For a row class named Range_Item the address is
    // "Assets/ResourcesTemp/Pack/ExcelData/Range_Item.bytes".
    Bytes bytes = co_await source(kTableAddressPrefix + name + kTableAddressSuffix);
    // An empty result still gets an entry, so GetTextAssetData returns nullptr for it instead of
    // throwing.
    dicData[name] = bytes.empty() ? nullptr : std::make_shared<const Bytes>(std::move(bytes));
    if (onProgress) onProgress(++loaded, DataTotal);
  }
  // Checked after the last load, so the error names the first bad table in RowClassNames order and
  // modules from an earlier registration stay in place.
  for (std::string_view rowClass : rowClasses) CheckHasRows(rowClass);
  RegisterModules();
}

void DataModuleManger::CheckReferences() const {
  const std::vector<std::string> findings = TableReferences::Check([this](std::string_view name) {
    auto found = dicData.find(name);
    return found == dicData.end() ? nullptr : found->second;
  });
  if (findings.empty()) return;
  // Every finding is logged before the throw, because the exception carries just the first one and
  // the count.
  for (const std::string& finding : findings) platform::Log::Error("tables: {}", finding);
  throw TableDataError(fmt::format("the tables do not hold together ({} findings; the first: {})", findings.size(),
                                   findings.front()));
}

void DataModuleManger::CheckHasRows(std::string_view table) const {
  auto found = dicData.find(std::string(table));
  const std::shared_ptr<const Bytes> bytes = found == dicData.end() ? nullptr : found->second;
  // The size test must come first, since GetElementCount throws on fewer than four bytes. Bytes 00
  // 00 00 05 give 5 rows, while FF FF FF FF gives -1 and counts as damaged.
  if (!bytes || bytes->size() < 4) throw TableDataError(std::string(table) + ": the file is missing or cut short");
  const std::int32_t count = LocalModelBase::GetElementCount(*bytes);
  if (count < 0) throw TableDataError(std::string(table) + ": the row count is damaged");
  if (count == 0) throw TableDataError(std::string(table) + ": the table has no rows");
}

void DataModuleManger::RegisterModules() {
  // RobotBehaverDataModule comes before RobotDataModule, whose items look behaviours up.
  Register(std::make_shared<RangeDataModule>());
  // Each module is built and registered before the next is constructed, so a constructor can look
  // up the ones above it, and one that throws leaves those registered.
  Register(std::make_shared<RewardPoolDataModule>());
  Register(std::make_shared<ChaptersDataModule>());
  Register(std::make_shared<ChapterGameDataModule>());
  Register(std::make_shared<LevelDataModule>());
  Register(std::make_shared<OperaDataModule>());
  Register(std::make_shared<ItemDataModule>());
  Register(std::make_shared<ShopDataModule>());
  Register(std::make_shared<PackageDataModule>());
  Register(std::make_shared<RobotBehaverDataModule>());
  Register(std::make_shared<RobotDataModule>());
  Register(std::make_shared<MatchRobotDataModule>());
  Register(std::make_shared<MatchLevelDataModule>());
  Register(std::make_shared<LevelPoolDataModule>());
  Register(std::make_shared<RankDataModule>());
  Register(std::make_shared<RankRewardDataModule>());
  Register(std::make_shared<SegmentDataModule>());
  Register(std::make_shared<HeadDataModule>());
  Register(std::make_shared<CompetitionSeasonDataModule>());
  Register(std::make_shared<SearchLevelDataModule>());
  Register(std::make_shared<SearchElementDataModule>());
  Register(std::make_shared<NewUserGuideDataModule>());
  Register(std::make_shared<NewUserGuideListDataModule>());
  Register(std::make_shared<PreLoadModule>());
}

std::shared_ptr<const DataModuleManger::Bytes> DataModuleManger::GetTextAssetData(std::string_view name) const {
  auto found = dicData.find(name);
  if (found == dicData.end()) {
    throw std::out_of_range("no table asset is cached under the name " + std::string(name));
  }
  return found->second;
}

void DataModuleManger::SetTextAssetData(const std::string& name, std::shared_ptr<const Bytes> bytes) {
  // Replaces the cache entry only: a model already built holds its own pointer to the old bytes
  // and does not change.
  dicData[name] = std::move(bytes);
}

void DataModuleManger::Register(std::shared_ptr<IDataModuleBase> module) {
  if (!module) {
    platform::Log::Error("DataModuleManger: Register was given no module");
    return;
  }
  const std::string name = module->GetName();
  auto found = dmDic.find(name);
  // The module being replaced gets its hook while it is still the registered one; the new module's
  // hook runs after the swap, when a lookup already finds it.
  if (found != dmDic.end() && found->second) found->second->OnUnregister();
  dmDic[name] = module;
  module->OnRegister();
}

void DataModuleManger::Unregister(const IDataModuleBase& module) {
  // Matched by name, so the entry removed is whatever is stored under that name, even if it is
  // another instance.
  auto found = dmDic.find(module.GetName());
  if (found == dmDic.end()) return;
  if (found->second) found->second->OnUnregister();
  dmDic.erase(found);
}

void DataModuleManger::ClearAll() {
  // Hooks run in registration order with the registry still full. They must not register or
  // unregister modules, which would invalidate this iteration. The table cache and models are
  // kept.
  for (const auto& [name, module] : dmDic) {
    if (module) module->OnUnregister();
  }
  dmDic.clear();
}

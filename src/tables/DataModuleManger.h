// DataModuleManger: the registry of the game's data modules and the cache of
// the table files they are built from.
//
// At start-up RegisterDataModule() loads the 26 table files one after another
// through a byte source (the asset loader in the game, a fake in tests), keeps
// them by table name for the table models, then creates and registers the 24
// data modules. Everything else finds a module by its class:
//
//   DataModuleManger& registry = DataModuleManger::getInstance();
//   co_await registry.RegisterDataModule(
//       [&](const std::string& address) { return assets.LoadBytes(address); },
//       [&](int loaded, int total) { loadingView.SetProgress(loaded, total); });
//   auto levels = registry.GetDataModule<LevelDataModule>();   // nullptr if not registered
//
// A table file that is missing, empty or announces no rows ends the routine
// with a TableDataError naming the table, before any module is registered. A
// module constructor that meets malformed data ends it with a TableDataError
// naming table, row and field; the modules after it stay unregistered.
#pragma once

#include "platform/core/Log.h"
#include "platform/routine/Future.h"
#include "platform/routine/Task.h"
#include "tables/IDataModuleBase.h"

#include <tsl/ordered_map.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class LocalModelManager;

class DataModuleManger {
 public:
  using Bytes = std::vector<std::uint8_t>;
  // Loads the raw bytes at an asset address. An empty result is kept as a
  // table without bytes; a future that fails ends the registration.
  using ByteSource = std::function<platform::Future<Bytes>(const std::string& address)>;
  // (tables loaded so far, DataTotal): once with 0 before the first load, then after each table.
  using ProgressCallback = std::function<void(std::int32_t loaded, std::int32_t total)>;

  static constexpr const char* kTableAddressPrefix = "Assets/ResourcesTemp/Pack/ExcelData/";
  static constexpr const char* kTableAddressSuffix = ".bytes";

  // The one registry of the process, made on first use.
  static DataModuleManger& getInstance();

  platform::Task<void> RegisterDataModule(ByteSource source, ProgressCallback onProgress = {});

  // The cached bytes of a table (nullptr for a table stored without bytes);
  // throws std::out_of_range for a name that was never stored.
  std::shared_ptr<const Bytes> GetTextAssetData(std::string_view name) const;
  void SetTextAssetData(const std::string& name, std::shared_ptr<const Bytes> bytes);

  void Register(std::shared_ptr<IDataModuleBase> module);
  void Unregister(const IDataModuleBase& module);
  void ClearAll();

  template <typename T>
  std::shared_ptr<T> GetDataModule() const {
    auto found = dmDic.find(std::string(T::ClassName));
    if (found == dmDic.end() || !found->second) return nullptr;
    std::shared_ptr<T> module = std::dynamic_pointer_cast<T>(found->second);
    if (!module)
      platform::Log::Error("DataModuleManger: the module under {} is of another class", T::ClassName);
    return module;
  }

  // The table models, made by RegisterDataModule (or on first use, for code
  // that builds modules without a registration).
  static LocalModelManager& GetLocalModelManager();

  // The rows of one table, as pointers that keep the current table models
  // alive, so a data module stays whole even when a later registration
  // replaces the models:
  //   Rows rows = DataModuleManger::ShareRows(&LocalModelManager::GetRank_ItemModelInstance);
  template <typename Facade>
  static auto ShareRows(Facade& (LocalModelManager::*getter)()) {
    LocalModelManager& models = GetLocalModelManager();
    return (models.*getter)().modelImpl->ShareRows(localModelManager);
  }

  tsl::ordered_map<std::string, std::shared_ptr<IDataModuleBase>> dmDic;
  // Looked up by std::string_view as well as by std::string.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, std::shared_ptr<const Bytes>, NameHash, std::equal_to<>> dicData;

  static std::shared_ptr<LocalModelManager> localModelManager;
  static std::int32_t DataTotal;

 private:
  // Throws TableDataError for a table file that is missing, shorter than its
  // row count, or announces no rows: every table the game ships has rows, and
  // a game without one of them would boot to screens that do nothing.
  void CheckHasRows(std::string_view table) const;

 public:
  // The content lint's table rules on the loaded files (TableReferences);
  // throws TableDataError naming the first finding, each logged as an error.
  // The game's boot runs it after RegisterDataModule.
  void CheckReferences() const;

 private:
  void RegisterModules();
};

// DataModuleBase: the base of every data module: the table's rows wrapped in
// items (`listData`, in table order) and a map of items by id (`dicData`,
// filled by each module's own constructor; its iteration follows the first
// insertion of each key).
//
// A module names itself with a ClassName constant, which is also the name it
// is registered and looked up under:
//
//   class LevelDataModule : public DataModuleBase<LevelDataModule, Level_Item, LevelDataItem> {
//    public:
//     static constexpr std::string_view ClassName = "LevelDataModule";
//     explicit LevelDataModule(const Rows& rows) : DataModuleBase(rows) {
//       IndexBy([](const Level_Item& row) { return row.ID; });
//     }
//   };
//   std::shared_ptr<LevelDataItem> level = module.GetData(12);   // nullptr when absent
//
// An item constructor that meets malformed data throws TableDataError naming
// the field; the base constructor adds the table and row to the message.
#pragma once

#include "tables/IDataModuleBase.h"
#include "tables/TableDataError.h"

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

template <typename TModule, typename TTemp, typename TItem>
class DataModuleBase : public IDataModuleBase {
 public:
  using Rows = std::vector<std::shared_ptr<TTemp>>;
  using ItemPtr = std::shared_ptr<TItem>;

  explicit DataModuleBase(const Rows& rows) {
    listData.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      try {
        listData.push_back(std::make_shared<TItem>(rows[i]));
      } catch (const TableDataError& error) {
        throw TableDataError(std::string(TTemp::data_file) + " row " + std::to_string(i + 1) + ", " +
                             error.what());
      }
    }
  }

  virtual ItemPtr GetData(std::int32_t id) const {
    auto found = dicData.find(id);
    return found == dicData.end() ? nullptr : found->second;
  }
  std::string GetName() const override { return std::string(TModule::ClassName); }
  void OnRegister() override {}
  void OnUnregister() override {}

  // A copy: changing it leaves the module alone.
  std::vector<ItemPtr> GetDataAll() const { return listData; }

  std::vector<ItemPtr> listData;
  tsl::ordered_map<std::int32_t, ItemPtr> dicData;

 protected:
  // dicData[first field] = item for every item in order; a repeated key keeps
  // its first position and its last item.
  template <typename KeyOf>
  void IndexBy(KeyOf keyOf) {
    for (const ItemPtr& item : listData) {
      dicData[keyOf(*item->DataTemp)] = item;
    }
  }
};

/*
 * Pairs each package's item ids with their counts when the item is built, and indexes the packages
 * by ID.
 */
#include "tables/modules/PackageDataModule.h"

#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"
#include "tables/TableCells.h"

// The lambda may use DataTemp through this, because the base is complete before dicReward is
// initialized.
PackageDataItem::PackageDataItem(std::shared_ptr<const Package_Item> row)
    : DataItemBase(std::move(row)), dicReward(TableDataError::InField("PackageNum", [this] {
        return TableCells::SplitDicInfo(DataTemp->PackageID, DataTemp->PackageNum, ',', ',');
      })) {}

PackageDataModule::PackageDataModule()
    : PackageDataModule(
          DataModuleManger::ShareRows(&LocalModelManager::GetPackage_ItemModelInstance)) {}

PackageDataModule::PackageDataModule(const Rows& rows) : DataModuleBase(rows) {
  IndexBy([](const Package_Item& row) { return row.ID; });
}

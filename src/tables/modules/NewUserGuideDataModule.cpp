/*
 * Splits each guide's comma-separated Contain cell into numbers when the item is built, and
 * indexes the guides by ID; GetItemDataById and GetCount depend on that index.
 */
#include "tables/modules/NewUserGuideDataModule.h"

#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"
#include "tables/TableCells.h"

NewUserGuideDataItem::NewUserGuideDataItem(std::shared_ptr<const NewUserGuide_Item> row)
    : DataItemBase(std::move(row)), listContain(TableCells::SplitListInfo(DataTemp->Contain, ',')) {}

NewUserGuideDataModule::NewUserGuideDataModule()
    : NewUserGuideDataModule(
          DataModuleManger::ShareRows(&LocalModelManager::GetNewUserGuide_ItemModelInstance)) {}

NewUserGuideDataModule::NewUserGuideDataModule(const Rows& rows) : DataModuleBase(rows) {
  IndexBy([](const NewUserGuide_Item& row) { return row.ID; });
}

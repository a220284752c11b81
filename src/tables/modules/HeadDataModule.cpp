/*
 * Builds the heads from the shared Head_Item rows or from rows passed in, and indexes them by ID.
 */
#include "tables/modules/HeadDataModule.h"

#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"

HeadDataModule::HeadDataModule()
    : HeadDataModule(DataModuleManger::ShareRows(&LocalModelManager::GetHead_ItemModelInstance)) {}

HeadDataModule::HeadDataModule(const Rows& rows) : DataModuleBase(rows) {
  IndexBy([](const Head_Item& row) { return row.ID; });
}

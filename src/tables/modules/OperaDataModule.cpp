/*
 * Builds the dialogue lines from shared or passed-in Opera_Item rows and indexes them by ID for
 * GetData.
 */
#include "tables/modules/OperaDataModule.h"

#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"

OperaDataModule::OperaDataModule()
    : OperaDataModule(
          DataModuleManger::ShareRows(&LocalModelManager::GetOpera_ItemModelInstance)) {}

OperaDataModule::OperaDataModule(const Rows& rows) : DataModuleBase(rows) {
  IndexBy([](const Opera_Item& row) { return row.ID; });
}

/*
 * Loads the Item_Item rows, shared or passed in, and indexes them by ID so that GetData can find
 * them.
 */
#include "tables/modules/ItemDataModule.h"

#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"

ItemDataModule::ItemDataModule()
    : ItemDataModule(DataModuleManger::ShareRows(&LocalModelManager::GetItem_ItemModelInstance)) {}

ItemDataModule::ItemDataModule(const Rows& rows) : DataModuleBase(rows) {
  IndexBy([](const Item_Item& row) { return row.ID; });
}

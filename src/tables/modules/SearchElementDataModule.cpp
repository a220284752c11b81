/*
 * Builds its items from the SearchElement_Item rows and indexes them by GroupIndex, so the id
 * passed to GetData is a group index.
 */
#include "tables/modules/SearchElementDataModule.h"

#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"

SearchElementDataModule::SearchElementDataModule()
    : SearchElementDataModule(
          DataModuleManger::ShareRows(&LocalModelManager::GetSearchElement_ItemModelInstance)) {}

SearchElementDataModule::SearchElementDataModule(const Rows& rows) : DataModuleBase(rows) {
  IndexBy([](const SearchElement_Item& row) { return row.GroupIndex; });
}

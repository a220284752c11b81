/*
 * Indexes the guide steps by ID, from shared rows or rows passed in; without that index
 * GetItemDataById would find no step.
 */
#include "tables/modules/NewUserGuideListDataModule.h"

#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"

NewUserGuideListDataModule::NewUserGuideListDataModule()
    : NewUserGuideListDataModule(
          DataModuleManger::ShareRows(&LocalModelManager::GetNewUserGuideList_ItemModelInstance)) {
}

NewUserGuideListDataModule::NewUserGuideListDataModule(const Rows& rows) : DataModuleBase(rows) {
  IndexBy([](const NewUserGuideList_Item& row) { return row.ID; });
}

/*
 * Both constructors end in the one taking rows, which indexes the levels by ID for lookup through
 * GetData.
 */
#include "tables/modules/LevelDataModule.h"

#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"

LevelDataModule::LevelDataModule()
    : LevelDataModule(
          DataModuleManger::ShareRows(&LocalModelManager::GetLevel_ItemModelInstance)) {}

LevelDataModule::LevelDataModule(const Rows& rows) : DataModuleBase(rows) {
  IndexBy([](const Level_Item& row) { return row.ID; });
}

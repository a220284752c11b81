/*
 * Indexes the PreLoad_LevelInfo rows by ID, whether they come from the shared table model or from
 * the caller.
 */
#include "tables/modules/PreLoadModule.h"

#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"

PreLoadModule::PreLoadModule()
    : PreLoadModule(
          DataModuleManger::ShareRows(&LocalModelManager::GetPreLoad_LevelInfoModelInstance)) {}

PreLoadModule::PreLoadModule(const Rows& rows) : DataModuleBase(rows) {
  IndexBy([](const PreLoad_LevelInfo& row) { return row.ID; });
}

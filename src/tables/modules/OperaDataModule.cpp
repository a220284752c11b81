#include "tables/modules/OperaDataModule.h"

#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"

OperaDataModule::OperaDataModule()
    : OperaDataModule(
          DataModuleManger::GetLocalModelManager().GetOpera_ItemModelInstance().GetAllElements()) {}

OperaDataModule::OperaDataModule(const Rows& rows) : DataModuleBase(rows) {
  IndexBy([](const Opera_Item& row) { return row.ID; });
}

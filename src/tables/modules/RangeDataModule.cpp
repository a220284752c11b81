/*
 * Indexes the ranges by ID and draws random whole numbers from them.
 */
#include "tables/modules/RangeDataModule.h"

#include "platform/core/Random.h"
#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"

#include <random>

std::int32_t RangeDataItem::GetRandom() const {
  // uniform_int_distribution requires Min <= Max, so reversed bounds must return before it is
  // built. Min 3 and Max 5 can give 3, 4 or 5.
  if (DataTemp->Max <= DataTemp->Min) return DataTemp->Min;
  std::uniform_int_distribution<std::int32_t> draw(DataTemp->Min, DataTemp->Max);
  return draw(platform::Random::Engine());
}

RangeDataModule::RangeDataModule()
    : RangeDataModule(
          DataModuleManger::ShareRows(&LocalModelManager::GetRange_ItemModelInstance)) {}

RangeDataModule::RangeDataModule(const Rows& rows) : DataModuleBase(rows) {
  IndexBy([](const Range_Item& row) { return row.ID; });
}

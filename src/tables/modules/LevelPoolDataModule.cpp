/*
 * Groups the table's rows into pools and draws random levels from one of them. The constructor
 * gathers each row's LevelContain under its LevelPool in dicPool, and GetLevel draws from a copy
 * of that list, so a draw leaves the pools unchanged.
 */
#include "tables/modules/LevelPoolDataModule.h"

#include "platform/core/Random.h"
#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"

#include <algorithm>

namespace {

// Erases one occurrence only: a value held twice stays once, and an absent value changes nothing.
void RemoveFirst(std::vector<std::int32_t>& bag, std::int32_t value) {
  auto found = std::find(bag.begin(), bag.end(), value);
  if (found != bag.end()) bag.erase(found);
}

}  // namespace

LevelPoolDataModule::LevelPoolDataModule()
    : LevelPoolDataModule(
          DataModuleManger::ShareRows(&LocalModelManager::GetLevelPool_ItemModelInstance)) {}

LevelPoolDataModule::LevelPoolDataModule(const Rows& rows) : DataModuleBase(rows) {
  // Rows of one pool share this key, so whole pools are read from dicPool, not from the id map.
  IndexBy([](const LevelPool_Item& row) { return row.LevelPool; });
  for (const ItemPtr& item : listData) {
    dicPool[item->DataTemp->LevelPool].push_back(item->DataTemp->LevelContain);
  }
}

std::optional<std::vector<std::int32_t>> LevelPoolDataModule::GetLevel(
    std::int32_t levelPool, std::int32_t count, std::span<const std::int32_t> removeLevel) const {
  auto pool = dicPool.find(levelPool);
  if (pool == dicPool.end()) return std::nullopt;
  // Filled with 0 up front, so the loop can stop once the bag is empty. Pool 5, 6, 7 with 6
  // removed and count 3 gives 5 and 7 in random order, then 0.
  std::vector<std::int32_t> result(static_cast<size_t>(std::max(count, 0)), 0);
  std::vector<std::int32_t> bag = pool->second;
  for (std::int32_t removed : removeLevel) RemoveFirst(bag, removed);
  for (std::int32_t& level : result) {
    if (bag.empty()) break;
    level = bag[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(bag.size())))];
    RemoveFirst(bag, level);
  }
  return result;
}

/*
 * Indexes the segments by ID and finds the one for a score by a linear scan in table order.
 */
#include "tables/modules/SegmentDataModule.h"

#include "platform/core/Log.h"
#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"

SegmentDataModule::SegmentDataModule()
    : SegmentDataModule(
          DataModuleManger::ShareRows(&LocalModelManager::GetSegment_ItemModelInstance)) {}

SegmentDataModule::SegmentDataModule(const Rows& rows) : DataModuleBase(rows) {
  IndexBy([](const Segment_Item& row) { return row.ID; });
}

SegmentDataModule::ItemPtr SegmentDataModule::GetDataByScore(std::int32_t score) const {
  for (const ItemPtr& item : listData) {
    // The upper bound is exclusive: with ranges 0-100 and 100-200, a score of 100 belongs to the
    // second.
    if (item->DataTemp->ScoreMin <= score && score < item->DataTemp->ScoreMax) return item;
  }
  // Checked first because back() needs a non-empty list.
  if (listData.empty()) {
    platform::Log::Error("SegmentDataModule: Segment_Item has no rows");
    return nullptr;
  }
  return listData.back();
}

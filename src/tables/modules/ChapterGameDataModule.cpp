/*
 * Splits a chapter row's comma-separated cells into two lists and a reward map as the item is
 * built, and indexes rows by ID.
 */
#include "tables/modules/ChapterGameDataModule.h"

#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"
#include "tables/TableCells.h"

// Cells are read through DataTemp because row has already been moved from.
ChapterGameDataItem::ChapterGameDataItem(std::shared_ptr<const ChapterGame_Item> row)
    : DataItemBase(std::move(row)),
      listOperaFront(TableCells::SplitListInfo(DataTemp->ChapterOperaIDFront, ',')),
      listOperaBack(TableCells::SplitListInfo(DataTemp->ChapterOperaIDBack, ',')),
      dicReward(TableDataError::InField("LvlRewardNum", [this] {
        // A TableDataError thrown here leaves with "field LvlRewardNum: " in front.
        return TableCells::SplitDicInfo(DataTemp->LvlRewardID, DataTemp->LvlRewardNum, ',', ',');
      })) {}

// Delegates so that the shared rows get indexed too.
ChapterGameDataModule::ChapterGameDataModule()
    : ChapterGameDataModule(
          DataModuleManger::ShareRows(&LocalModelManager::GetChapterGame_ItemModelInstance)) {}

ChapterGameDataModule::ChapterGameDataModule(const Rows& rows) : DataModuleBase(rows) {
  IndexBy([](const ChapterGame_Item& row) { return row.ID; });
}

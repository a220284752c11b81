/*
 * Turns chapter rows into items with ready-split lists and answers two searches over them. The
 * comma-separated cells are split once, in the item constructor, so ChapterGameByIndex only
 * searches a finished list. The module indexes the rows by ID, while GetUnlockChaptrerId walks
 * listData, because the unlock link is stored on the chapter being unlocked.
 */
#include "tables/modules/ChaptersDataModule.h"

#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"
#include "tables/TableCells.h"

#include <algorithm>

// The base takes row first, so the initializers after it read DataTemp; row has been moved from by
// then.
ChaptersDataItem::ChaptersDataItem(std::shared_ptr<const Chapters_Item> row)
    : DataItemBase(std::move(row)),
      ListChapterContent(TableCells::SplitListInfo(DataTemp->ChapterContent, ',')),
      dicReward(TableDataError::InField("ChapterReward", [this] {
        return TableCells::SplitDicInfo(DataTemp->ChapterRewardID, DataTemp->ChapterReward, ',', ',');
      })) {}

std::int32_t ChaptersDataItem::ChapterGameByIndex(std::int32_t chapterGameId) const {
  // With ListChapterContent 101, 102, 103, id 102 gives 1; a repeated id gives its first position.
  auto found = std::find(ListChapterContent.begin(), ListChapterContent.end(), chapterGameId);
  return found == ListChapterContent.end() ? -1
                                           : static_cast<std::int32_t>(found - ListChapterContent.begin());
}

ChaptersDataModule::ChaptersDataModule()
    : ChaptersDataModule(
          DataModuleManger::ShareRows(&LocalModelManager::GetChapters_ItemModelInstance)) {}

ChaptersDataModule::ChaptersDataModule(const Rows& rows) : DataModuleBase(rows) {
  IndexBy([](const Chapters_Item& row) { return row.ID; });
}

std::int32_t ChaptersDataModule::GetUnlockChaptrerId(std::int32_t chapterId) const {
  for (const ItemPtr& item : listData) {
    if (item->DataTemp->ChapterUnlock == chapterId) return item->DataTemp->ID;
  }
  return -1;
}

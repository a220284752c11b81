// ChaptersDataModule: the story chapters of the Chapters_Item table, with each
// chapter's games and reward split out of their cells.
//
//   auto chapters = DataModuleManger::getInstance().GetDataModule<ChaptersDataModule>();
//   auto chapter = chapters->GetData(1);
//   int index = chapter->ChapterGameByIndex(102);           // position in ListChapterContent, or -1
//   int next = chapters->GetUnlockChaptrerId(1);            // chapter unlocked by finishing 1, or -1
#pragma once

#include "tables/DataItemBase.h"
#include "tables/DataModuleBase.h"
#include "tables/rows/Chapters_Item.h"

#include <tsl/ordered_map.h>

#include <cstdint>
#include <string_view>
#include <vector>

class ChaptersDataItem : public DataItemBase<Chapters_Item> {
 public:
  // Throws TableDataError when ChapterReward has fewer pieces than ChapterRewardID.
  explicit ChaptersDataItem(std::shared_ptr<const Chapters_Item> row);

  std::int32_t ChapterGameByIndex(std::int32_t chapterGameId) const;

  std::vector<std::int32_t> ListChapterContent;
  tsl::ordered_map<std::int32_t, std::int32_t> dicReward;
};

class ChaptersDataModule : public DataModuleBase<ChaptersDataModule, Chapters_Item, ChaptersDataItem> {
 public:
  static constexpr std::string_view ClassName = "ChaptersDataModule";

  ChaptersDataModule();
  explicit ChaptersDataModule(const Rows& rows);

  // The ID of the first chapter, in table order, whose ChapterUnlock is `chapterId`; -1 if none.
  std::int32_t GetUnlockChaptrerId(std::int32_t chapterId) const;
};

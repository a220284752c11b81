// ChapterGameDataModule: the chapter games of the ChapterGame_Item table, with
// their dialogue lists and first-win reward split out of their cells.
//
//   auto games = DataModuleManger::getInstance().GetDataModule<ChapterGameDataModule>();
//   auto game = games->GetData(101);
//   for (int operaId : game->listOperaFront) Play(operaId);
#pragma once

#include "tables/DataItemBase.h"
#include "tables/DataModuleBase.h"
#include "tables/rows/ChapterGame_Item.h"

#include <tsl/ordered_map.h>

#include <cstdint>
#include <string_view>
#include <vector>

class ChapterGameDataItem : public DataItemBase<ChapterGame_Item> {
 public:
  // Throws TableDataError when LvlRewardNum has fewer pieces than LvlRewardID.
  explicit ChapterGameDataItem(std::shared_ptr<const ChapterGame_Item> row);

  std::vector<std::int32_t> listOperaFront;
  std::vector<std::int32_t> listOperaBack;
  tsl::ordered_map<std::int32_t, std::int32_t> dicReward;
};

class ChapterGameDataModule
    : public DataModuleBase<ChapterGameDataModule, ChapterGame_Item, ChapterGameDataItem> {
 public:
  static constexpr std::string_view ClassName = "ChapterGameDataModule";

  ChapterGameDataModule();
  explicit ChapterGameDataModule(const Rows& rows);
};

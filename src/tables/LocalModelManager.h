// LocalModelManager: the table models of the game, one per table, each made
// (and so read from the registry's cache) the first time it is asked for.
// A table is therefore read at most once per manager.
//
//   LocalModelManager& models = DataModuleManger::GetLocalModelManager();
//   for (const auto& row : models.GetLevel_ItemModelInstance().GetAllElements()) Use(*row);
//   models.GetLevel_ItemModelInstance();   // the same model, not read again
#pragma once

#include "tables/rows/ChapterGame_Item.h"
#include "tables/rows/Chapters_Item.h"
#include "tables/rows/CompetitionSeason_Item.h"
#include "tables/rows/Head_Item.h"
#include "tables/rows/Item_Item.h"
#include "tables/rows/LevelPool_Item.h"
#include "tables/rows/Level_Item.h"
#include "tables/rows/MatchLevel_Item.h"
#include "tables/rows/MatchRobot_Item.h"
#include "tables/rows/NewUserGuideList_Item.h"
#include "tables/rows/NewUserGuide_Item.h"
#include "tables/rows/Opera_Item.h"
#include "tables/rows/Package_Item.h"
#include "tables/rows/PreLoad_LevelInfo.h"
#include "tables/rows/Range_Item.h"
#include "tables/rows/RankReward_Item.h"
#include "tables/rows/Rank_Item.h"
#include "tables/rows/RewardPool_Item.h"
#include "tables/rows/RobotBehaver_Item.h"
#include "tables/rows/Robot_Item.h"
#include "tables/rows/SearchElement_Item.h"
#include "tables/rows/SearchLevel_Item.h"
#include "tables/rows/Segment_Item.h"
#include "tables/rows/Shop_Item.h"
#include "tables/rows/Shop_ShopImage.h"
#include "tables/rows/Sign_Item.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

class LocalModelManager {
 public:
  // The 26 row classes (also the table and file names), in the order of the fields below.
  static const std::vector<std::string_view>& RowClassNames();

  Item_ItemModel& GetItem_ItemModelInstance();
  NewUserGuide_ItemModel& GetNewUserGuide_ItemModelInstance();
  NewUserGuideList_ItemModel& GetNewUserGuideList_ItemModelInstance();
  Robot_ItemModel& GetRobot_ItemModelInstance();
  Head_ItemModel& GetHead_ItemModelInstance();
  SearchLevel_ItemModel& GetSearchLevel_ItemModelInstance();
  Shop_ItemModel& GetShop_ItemModelInstance();
  Segment_ItemModel& GetSegment_ItemModelInstance();
  MatchLevel_ItemModel& GetMatchLevel_ItemModelInstance();
  LevelPool_ItemModel& GetLevelPool_ItemModelInstance();
  RankReward_ItemModel& GetRankReward_ItemModelInstance();
  Chapters_ItemModel& GetChapters_ItemModelInstance();
  ChapterGame_ItemModel& GetChapterGame_ItemModelInstance();
  Rank_ItemModel& GetRank_ItemModelInstance();
  Range_ItemModel& GetRange_ItemModelInstance();
  PreLoad_LevelInfoModel& GetPreLoad_LevelInfoModelInstance();
  Opera_ItemModel& GetOpera_ItemModelInstance();
  MatchRobot_ItemModel& GetMatchRobot_ItemModelInstance();
  SearchElement_ItemModel& GetSearchElement_ItemModelInstance();
  Sign_ItemModel& GetSign_ItemModelInstance();
  RewardPool_ItemModel& GetRewardPool_ItemModelInstance();
  Shop_ShopImageModel& GetShop_ShopImageModelInstance();
  CompetitionSeason_ItemModel& GetCompetitionSeason_ItemModelInstance();
  RobotBehaver_ItemModel& GetRobotBehaver_ItemModelInstance();
  Level_ItemModel& GetLevel_ItemModelInstance();
  Package_ItemModel& GetPackage_ItemModelInstance();

  // Asks for every table, so each is read now; returns the number of rows of all tables.
  std::size_t LoadAllModels();

  std::unique_ptr<Item_ItemModel> Item_ItemModelInstance;
  std::unique_ptr<NewUserGuide_ItemModel> NewUserGuide_ItemModelInstance;
  std::unique_ptr<NewUserGuideList_ItemModel> NewUserGuideList_ItemModelInstance;
  std::unique_ptr<Robot_ItemModel> Robot_ItemModelInstance;
  std::unique_ptr<Head_ItemModel> Head_ItemModelInstance;
  std::unique_ptr<SearchLevel_ItemModel> SearchLevel_ItemModelInstance;
  std::unique_ptr<Shop_ItemModel> Shop_ItemModelInstance;
  std::unique_ptr<Segment_ItemModel> Segment_ItemModelInstance;
  std::unique_ptr<MatchLevel_ItemModel> MatchLevel_ItemModelInstance;
  std::unique_ptr<LevelPool_ItemModel> LevelPool_ItemModelInstance;
  std::unique_ptr<RankReward_ItemModel> RankReward_ItemModelInstance;
  std::unique_ptr<Chapters_ItemModel> Chapters_ItemModelInstance;
  std::unique_ptr<ChapterGame_ItemModel> ChapterGame_ItemModelInstance;
  std::unique_ptr<Rank_ItemModel> Rank_ItemModelInstance;
  std::unique_ptr<Range_ItemModel> Range_ItemModelInstance;
  std::unique_ptr<PreLoad_LevelInfoModel> PreLoad_LevelInfoModelInstance;
  std::unique_ptr<Opera_ItemModel> Opera_ItemModelInstance;
  std::unique_ptr<MatchRobot_ItemModel> MatchRobot_ItemModelInstance;
  std::unique_ptr<SearchElement_ItemModel> SearchElement_ItemModelInstance;
  std::unique_ptr<Sign_ItemModel> Sign_ItemModelInstance;
  std::unique_ptr<RewardPool_ItemModel> RewardPool_ItemModelInstance;
  std::unique_ptr<Shop_ShopImageModel> Shop_ShopImageModelInstance;
  std::unique_ptr<CompetitionSeason_ItemModel> CompetitionSeason_ItemModelInstance;
  std::unique_ptr<RobotBehaver_ItemModel> RobotBehaver_ItemModelInstance;
  std::unique_ptr<Level_ItemModel> Level_ItemModelInstance;
  std::unique_ptr<Package_ItemModel> Package_ItemModelInstance;

 private:
  template <typename Model>
  static Model& GetOrCreate(std::unique_ptr<Model>& slot) {
    if (!slot) slot = std::make_unique<Model>();
    return *slot;
  }
};

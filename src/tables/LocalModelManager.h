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
#include <optional>
#include <string_view>
#include <vector>

// The models are stored inside the manager itself, so it owns them and they end with it. Because
// std::optional needs the complete type of what it holds, the row headers have to be included
// above; forward declarations would not be enough.
class LocalModelManager {
 public:
  // The 26 row classes (also the table and file names), in the order of the fields below.
  static const std::vector<std::string_view>& RowClassNames();

  // Each getter returns a reference into the matching slot below, not a copy. It stays valid while
  // the manager lives and the slot is neither reset nor filled anew. The first call pays for
  // constructing the model and can pass on an exception from its constructor; later calls only
  // test the slot.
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
  // Getter and slot names are the row class name followed by ModelInstance, so a row class that
  // does not end in _Item keeps its own ending, as here and for Shop_ShopImage.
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

  // A slot is empty until its getter is first called. Code that reads a slot directly has to test
  // it first, since dereferencing an empty optional is undefined; the test itself loads nothing,
  // so it can tell whether a table has been asked for yet.
  std::optional<Item_ItemModel> Item_ItemModelInstance;
  std::optional<NewUserGuide_ItemModel> NewUserGuide_ItemModelInstance;
  std::optional<NewUserGuideList_ItemModel> NewUserGuideList_ItemModelInstance;
  std::optional<Robot_ItemModel> Robot_ItemModelInstance;
  std::optional<Head_ItemModel> Head_ItemModelInstance;
  std::optional<SearchLevel_ItemModel> SearchLevel_ItemModelInstance;
  std::optional<Shop_ItemModel> Shop_ItemModelInstance;
  std::optional<Segment_ItemModel> Segment_ItemModelInstance;
  std::optional<MatchLevel_ItemModel> MatchLevel_ItemModelInstance;
  std::optional<LevelPool_ItemModel> LevelPool_ItemModelInstance;
  std::optional<RankReward_ItemModel> RankReward_ItemModelInstance;
  std::optional<Chapters_ItemModel> Chapters_ItemModelInstance;
  std::optional<ChapterGame_ItemModel> ChapterGame_ItemModelInstance;
  std::optional<Rank_ItemModel> Rank_ItemModelInstance;
  std::optional<Range_ItemModel> Range_ItemModelInstance;
  std::optional<PreLoad_LevelInfoModel> PreLoad_LevelInfoModelInstance;
  std::optional<Opera_ItemModel> Opera_ItemModelInstance;
  std::optional<MatchRobot_ItemModel> MatchRobot_ItemModelInstance;
  std::optional<SearchElement_ItemModel> SearchElement_ItemModelInstance;
  std::optional<Sign_ItemModel> Sign_ItemModelInstance;
  std::optional<RewardPool_ItemModel> RewardPool_ItemModelInstance;
  std::optional<Shop_ShopImageModel> Shop_ShopImageModelInstance;
  std::optional<CompetitionSeason_ItemModel> CompetitionSeason_ItemModelInstance;
  std::optional<RobotBehaver_ItemModel> RobotBehaver_ItemModelInstance;
  std::optional<Level_ItemModel> Level_ItemModelInstance;
  // Members are destroyed in reverse order of declaration, so this model goes first and
  // Item_ItemModelInstance last.
  std::optional<Package_ItemModel> Package_ItemModelInstance;

 private:
  // Shared by the getters so that the rule of building once stands in one place. It is static
  // because it works only on the slot it receives.
  template <typename Model>
  static Model& GetOrCreate(std::optional<Model>& slot) {
    // The model is default-constructed directly in the slot, so it is neither copied nor moved. If
    // the constructor throws, the slot stays empty and the next call tries again. If it returns,
    // even for a model without rows, the slot counts as filled and is not built again.
    if (!slot) slot.emplace();
    return *slot;
  }
};

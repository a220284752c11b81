/*
 * Builds the table models on demand, or all of them in one sweep. Each getter passes its own slot
 * to GetOrCreate, which constructs the model on the first call and hands back the same object
 * afterwards. LoadAllModels goes through those getters, so it shares the slots with single lookups
 * and constructs only what is still absent. The name list stands apart: asking for it fills no
 * slot. Names, getters, slots and the sweep are separate lists, so a new table has to be added to
 * each of them.
 */
#include "tables/LocalModelManager.h"

const std::vector<std::string_view>& LocalModelManager::RowClassNames() {
  // The static local is filled on the first call and then shared by all callers, so the returned
  // reference stays valid after the function ends. Its entries are views, not copies, so the text
  // behind each data_file must live as long as the list.
  static const std::vector<std::string_view> names = {
      Item_Item::data_file,
      NewUserGuide_Item::data_file,
      NewUserGuideList_Item::data_file,
      Robot_Item::data_file,
      Head_Item::data_file,
      SearchLevel_Item::data_file,
      Shop_Item::data_file,
      Segment_Item::data_file,
      MatchLevel_Item::data_file,
      LevelPool_Item::data_file,
      RankReward_Item::data_file,
      Chapters_Item::data_file,
      ChapterGame_Item::data_file,
      Rank_Item::data_file,
      Range_Item::data_file,
      PreLoad_LevelInfo::data_file,
      Opera_Item::data_file,
      MatchRobot_Item::data_file,
      SearchElement_Item::data_file,
      Sign_Item::data_file,
      RewardPool_Item::data_file,
      Shop_ShopImage::data_file,
      CompetitionSeason_Item::data_file,
      RobotBehaver_Item::data_file,
      Level_Item::data_file,
      Package_Item::data_file,
  };
  return names;
}

// This getter and those below differ only in the slot they pass. GetOrCreate deduces the model
// class from that slot, so the slot's type and the getter's return type have to agree.
Item_ItemModel& LocalModelManager::GetItem_ItemModelInstance() {
  return GetOrCreate(Item_ItemModelInstance);
}

NewUserGuide_ItemModel& LocalModelManager::GetNewUserGuide_ItemModelInstance() {
  return GetOrCreate(NewUserGuide_ItemModelInstance);
}

NewUserGuideList_ItemModel& LocalModelManager::GetNewUserGuideList_ItemModelInstance() {
  return GetOrCreate(NewUserGuideList_ItemModelInstance);
}

Robot_ItemModel& LocalModelManager::GetRobot_ItemModelInstance() {
  return GetOrCreate(Robot_ItemModelInstance);
}

Head_ItemModel& LocalModelManager::GetHead_ItemModelInstance() {
  return GetOrCreate(Head_ItemModelInstance);
}

SearchLevel_ItemModel& LocalModelManager::GetSearchLevel_ItemModelInstance() {
  return GetOrCreate(SearchLevel_ItemModelInstance);
}

Shop_ItemModel& LocalModelManager::GetShop_ItemModelInstance() {
  return GetOrCreate(Shop_ItemModelInstance);
}

Segment_ItemModel& LocalModelManager::GetSegment_ItemModelInstance() {
  return GetOrCreate(Segment_ItemModelInstance);
}

MatchLevel_ItemModel& LocalModelManager::GetMatchLevel_ItemModelInstance() {
  return GetOrCreate(MatchLevel_ItemModelInstance);
}

LevelPool_ItemModel& LocalModelManager::GetLevelPool_ItemModelInstance() {
  return GetOrCreate(LevelPool_ItemModelInstance);
}

RankReward_ItemModel& LocalModelManager::GetRankReward_ItemModelInstance() {
  return GetOrCreate(RankReward_ItemModelInstance);
}

Chapters_ItemModel& LocalModelManager::GetChapters_ItemModelInstance() {
  return GetOrCreate(Chapters_ItemModelInstance);
}

ChapterGame_ItemModel& LocalModelManager::GetChapterGame_ItemModelInstance() {
  return GetOrCreate(ChapterGame_ItemModelInstance);
}

Rank_ItemModel& LocalModelManager::GetRank_ItemModelInstance() {
  return GetOrCreate(Rank_ItemModelInstance);
}

// Range and Rank have nearly the same name but separate row classes and slots, so filling one
// leaves the other as it was.
Range_ItemModel& LocalModelManager::GetRange_ItemModelInstance() {
  return GetOrCreate(Range_ItemModelInstance);
}

PreLoad_LevelInfoModel& LocalModelManager::GetPreLoad_LevelInfoModelInstance() {
  return GetOrCreate(PreLoad_LevelInfoModelInstance);
}

Opera_ItemModel& LocalModelManager::GetOpera_ItemModelInstance() {
  return GetOrCreate(Opera_ItemModelInstance);
}

MatchRobot_ItemModel& LocalModelManager::GetMatchRobot_ItemModelInstance() {
  return GetOrCreate(MatchRobot_ItemModelInstance);
}

SearchElement_ItemModel& LocalModelManager::GetSearchElement_ItemModelInstance() {
  return GetOrCreate(SearchElement_ItemModelInstance);
}

Sign_ItemModel& LocalModelManager::GetSign_ItemModelInstance() {
  return GetOrCreate(Sign_ItemModelInstance);
}

RewardPool_ItemModel& LocalModelManager::GetRewardPool_ItemModelInstance() {
  return GetOrCreate(RewardPool_ItemModelInstance);
}

// This slot is separate from Shop_ItemModelInstance; GetOrCreate fills only the slot it is given.
Shop_ShopImageModel& LocalModelManager::GetShop_ShopImageModelInstance() {
  return GetOrCreate(Shop_ShopImageModelInstance);
}

CompetitionSeason_ItemModel& LocalModelManager::GetCompetitionSeason_ItemModelInstance() {
  return GetOrCreate(CompetitionSeason_ItemModelInstance);
}

RobotBehaver_ItemModel& LocalModelManager::GetRobotBehaver_ItemModelInstance() {
  return GetOrCreate(RobotBehaver_ItemModelInstance);
}

Level_ItemModel& LocalModelManager::GetLevel_ItemModelInstance() {
  return GetOrCreate(Level_ItemModelInstance);
}

Package_ItemModel& LocalModelManager::GetPackage_ItemModelInstance() {
  return GetOrCreate(Package_ItemModelInstance);
}

// A second call constructs nothing new and only counts again. If a model's constructor throws, the
// exception leaves this method: models made earlier stay in their slots, the total is lost, and a
// later call resumes with the first slot that is still empty.
std::size_t LocalModelManager::LoadAllModels() {
  // Tables of 3, 0 and 5 rows would add up to 8. An empty table adds 0, so the total does not show
  // which table had no rows.
  std::size_t rows = 0;
  // The calls follow the order of RowClassNames and of the slots, which makes the lists easy to
  // compare. The order also decides which models already exist if a later one throws.
  rows += GetItem_ItemModelInstance().GetAllElements().size();
  rows += GetNewUserGuide_ItemModelInstance().GetAllElements().size();
  rows += GetNewUserGuideList_ItemModelInstance().GetAllElements().size();
  rows += GetRobot_ItemModelInstance().GetAllElements().size();
  rows += GetHead_ItemModelInstance().GetAllElements().size();
  rows += GetSearchLevel_ItemModelInstance().GetAllElements().size();
  rows += GetShop_ItemModelInstance().GetAllElements().size();
  rows += GetSegment_ItemModelInstance().GetAllElements().size();
  rows += GetMatchLevel_ItemModelInstance().GetAllElements().size();
  rows += GetLevelPool_ItemModelInstance().GetAllElements().size();
  rows += GetRankReward_ItemModelInstance().GetAllElements().size();
  rows += GetChapters_ItemModelInstance().GetAllElements().size();
  rows += GetChapterGame_ItemModelInstance().GetAllElements().size();
  rows += GetRank_ItemModelInstance().GetAllElements().size();
  rows += GetRange_ItemModelInstance().GetAllElements().size();
  rows += GetPreLoad_LevelInfoModelInstance().GetAllElements().size();
  rows += GetOpera_ItemModelInstance().GetAllElements().size();
  rows += GetMatchRobot_ItemModelInstance().GetAllElements().size();
  rows += GetSearchElement_ItemModelInstance().GetAllElements().size();
  rows += GetSign_ItemModelInstance().GetAllElements().size();
  rows += GetRewardPool_ItemModelInstance().GetAllElements().size();
  rows += GetShop_ShopImageModelInstance().GetAllElements().size();
  rows += GetCompetitionSeason_ItemModelInstance().GetAllElements().size();
  rows += GetRobotBehaver_ItemModelInstance().GetAllElements().size();
  rows += GetLevel_ItemModelInstance().GetAllElements().size();
  // A table without a line here would still be built by its getter, but later, at its first use,
  // and its rows would be absent from the total.
  rows += GetPackage_ItemModelInstance().GetAllElements().size();
  return rows;
}

/*
 * Turns a table's bytes into typed cells by way of the game's row classes. A static map leads from
 * a table's name to a small function that asks a model for its rows and copies the listed fields
 * of each row into cells. A read lends the bytes to the game's registry under the table's name,
 * runs that function while the log is captured, and takes the bytes out again. The cells are then
 * checked against the schema and numbered as spreadsheet rows. Problems are gathered in the
 * result, next to whatever rows were read.
 */
#include "GameTableReader.h"

#include "platform/core/Log.h"
#include "tables/DataModuleManger.h"
#include "tables/LocalModelBase.h"
#include "tables/LocalModelManager.h"
#include "tables/TableDataError.h"
#include "tables/schema/FieldValue.h"

#include <spdlog/fmt/fmt.h>

#include <functional>
#include <map>

namespace tablec {
namespace {

using Cells = std::vector<tables::FieldValue>;
using Bytes = std::vector<std::uint8_t>;

// Widened to 64 bits, so that an integer field gives a 64-bit cell whatever its size in the row
// class. The overloads of Cell are chosen by the field's declared type, so a row class with a new
// field type needs an overload here.
tables::FieldValue Cell(std::int32_t value) {
  return std::int64_t{value};
}
tables::FieldValue Cell(float value) {
  return value;
}
// The cell takes the text that str() gives, not the row class's own text type.
tables::FieldValue Cell(TableText value) {
  return value.str();
}

// What one writer brings back: a list of cells for each row, in the order the model lists them,
// and the reader's cursor after the last of them.
struct RowsRead {
  std::vector<Cells> rows;
  // Stays 0 when the model has no rows, so the caller has to look at `rows` before it trusts this
  // value.
  std::size_t endOfRows = 0;
};
using TableWriter = std::function<RowsRead(LocalModelManager&)>;

// A writer for one table: the model's getter and the row's fields in schema order.
template <typename Model, typename Row, typename... Fields>
TableWriter Writer(Model& (LocalModelManager::*model)(), Fields Row::*... fields) {
  // The getter and the field pointers are captured by value, because the function is kept in the
  // map long after this call has returned.
  return [model, fields...](LocalModelManager& models) {
    RowsRead read;
    // The getter runs here, when the writer is called, not when the map is built. An error thrown
    // while the rows are being fetched therefore comes out of the writer's call.
    for (const Row& row : (models.*model)().GetAllElements()) {
      // The pack expands inside braces, so the cells are made from left to right, in the order in
      // which the fields were passed to Writer.
      read.rows.push_back(Cells{Cell(row.*fields)...});
      // Overwritten by each row, so the last one wins: rows that end at 20, 36 and 52 leave 52.
      read.endOfRows = static_cast<std::size_t>(row.position);
    }
    return read;
  };
}

using M = LocalModelManager;

// Built once, on the first call, and shared from then on. The keys are views of string literals,
// so they stay valid for the whole run. A new entry's key must equal the schema's name, and its
// fields must stand in schema order: cells carry no names, and their place in the list is all that
// ties them to a column.
const std::map<std::string_view, TableWriter>& Writers() {
  static const std::map<std::string_view, TableWriter> writers = {
      {"Item_Item",
       Writer(&M::GetItem_ItemModelInstance, &Item_Item::ID, &Item_Item::ItemIcon, &Item_Item::ItemName,
              &Item_Item::ItemDes, &Item_Item::ItemSP, &Item_Item::ItemType)},
      {"NewUserGuide_Item",
       Writer(&M::GetNewUserGuide_ItemModelInstance, &NewUserGuide_Item::ID, &NewUserGuide_Item::TriggerType,
              &NewUserGuide_Item::TriggerNum, &NewUserGuide_Item::Contain, &NewUserGuide_Item::IsForce)},
      {"NewUserGuideList_Item",
       Writer(&M::GetNewUserGuideList_ItemModelInstance, &NewUserGuideList_Item::ID,
              &NewUserGuideList_Item::TriggerType, &NewUserGuideList_Item::GuideType,
              &NewUserGuideList_Item::SystemName, &NewUserGuideList_Item::UIName,
              &NewUserGuideList_Item::IsForce, &NewUserGuideList_Item::Position,
              &NewUserGuideList_Item::IsFinger, &NewUserGuideList_Item::FingerAnimation,
              &NewUserGuideList_Item::Text)},
      {"Robot_Item", Writer(&M::GetRobot_ItemModelInstance, &Robot_Item::ID, &Robot_Item::Name,
                            &Robot_Item::Icon, &Robot_Item::RobotLevel, &Robot_Item::RobotBehaver)},
      {"Head_Item", Writer(&M::GetHead_ItemModelInstance, &Head_Item::ID, &Head_Item::HeadImage,
                           &Head_Item::UnlockType, &Head_Item::UnlockValue, &Head_Item::IsUnlockDefault)},
      {"SearchLevel_Item",
       Writer(&M::GetSearchLevel_ItemModelInstance, &SearchLevel_Item::ChapterID,
              &SearchLevel_Item::Difficult, &SearchLevel_Item::DifficultName, &SearchLevel_Item::AddExp,
              &SearchLevel_Item::LevelUpExp, &SearchLevel_Item::ElementTotal, &SearchLevel_Item::SearchCount,
              &SearchLevel_Item::ElementDistribution, &SearchLevel_Item::Time, &SearchLevel_Item::Reward,
              &SearchLevel_Item::PrefabName)},
      {"Shop_Item",
       Writer(&M::GetShop_ItemModelInstance, &Shop_Item::ID, &Shop_Item::ItemId, &Shop_Item::ItemNum,
              &Shop_Item::ItemPosition, &Shop_Item::ItemSell, &Shop_Item::OriginalPrice, &Shop_Item::ItemDes,
              &Shop_Item::ImageGroup, &Shop_Item::HotText, &Shop_Item::BuyTotal, &Shop_Item::PurchaseType,
              &Shop_Item::PurchaseID)},
      {"Segment_Item",
       Writer(&M::GetSegment_ItemModelInstance, &Segment_Item::ID, &Segment_Item::ScoreMin,
              &Segment_Item::ScoreMax, &Segment_Item::Segment, &Segment_Item::Name, &Segment_Item::Icon)},
      {"MatchLevel_Item",
       Writer(&M::GetMatchLevel_ItemModelInstance, &MatchLevel_Item::id, &MatchLevel_Item::UserIndexMax,
              &MatchLevel_Item::UserIndexMin, &MatchLevel_Item::LevelPool)},
      {"LevelPool_Item",
       Writer(&M::GetLevelPool_ItemModelInstance, &LevelPool_Item::LevelPool, &LevelPool_Item::LevelContain)},
      {"RankReward_Item", Writer(&M::GetRankReward_ItemModelInstance, &RankReward_Item::ID,
                                 &RankReward_Item::Segment, &RankReward_Item::Reward)},
      {"Chapters_Item",
       Writer(&M::GetChapters_ItemModelInstance, &Chapters_Item::ID, &Chapters_Item::ChapterName,
              &Chapters_Item::ChapterDES, &Chapters_Item::ChapterContent, &Chapters_Item::ChapterIcon,
              &Chapters_Item::ChapterUnlock, &Chapters_Item::ChapterRewardID, &Chapters_Item::ChapterReward,
              &Chapters_Item::StoryEndBg)},
      {"ChapterGame_Item",
       Writer(&M::GetChapterGame_ItemModelInstance, &ChapterGame_Item::ID,
              &ChapterGame_Item::ChapterOperaIDFront, &ChapterGame_Item::FrontOpenF,
              &ChapterGame_Item::FrontOpenB, &ChapterGame_Item::FrontPositionF,
              &ChapterGame_Item::FrontPositionB, &ChapterGame_Item::ChapterOperaIDBack,
              &ChapterGame_Item::BackOpenF, &ChapterGame_Item::BackOpenB, &ChapterGame_Item::BackPositionF,
              &ChapterGame_Item::BackPositionB, &ChapterGame_Item::ChapteLevelID,
              &ChapterGame_Item::EnergyUse, &ChapterGame_Item::LvlRewardID, &ChapterGame_Item::LvlRewardNum)},
      {"Rank_Item", Writer(&M::GetRank_ItemModelInstance, &Rank_Item::id, &Rank_Item::UserName,
                           &Rank_Item::UserHead, &Rank_Item::ScoreMin, &Rank_Item::ScoreMax)},
      {"Range_Item",
       Writer(&M::GetRange_ItemModelInstance, &Range_Item::ID, &Range_Item::Min, &Range_Item::Max)},
      {"PreLoad_LevelInfo",
       Writer(&M::GetPreLoad_LevelInfoModelInstance, &PreLoad_LevelInfo::ID, &PreLoad_LevelInfo::ViewName)},
      {"Opera_Item",
       Writer(&M::GetOpera_ItemModelInstance, &Opera_Item::ID, &Opera_Item::OperaType, &Opera_Item::BackUse,
              &Opera_Item::DialogPosition, &Opera_Item::PersonPosition, &Opera_Item::PersonImage,
              &Opera_Item::PersonAnim, &Opera_Item::DialogDes, &Opera_Item::PersonName)},
      {"MatchRobot_Item",
       Writer(&M::GetMatchRobot_ItemModelInstance, &MatchRobot_Item::ID, &MatchRobot_Item::UserIndexMax,
              &MatchRobot_Item::UserIndexMin, &MatchRobot_Item::RobotID, &MatchRobot_Item::RobotWeight)},
      {"SearchElement_Item", Writer(&M::GetSearchElement_ItemModelInstance, &SearchElement_Item::GroupIndex,
                                    &SearchElement_Item::ShadowImage, &SearchElement_Item::SearchName)},
      {"Sign_Item", Writer(&M::GetSign_ItemModelInstance, &Sign_Item::ID, &Sign_Item::Name,
                           &Sign_Item::RewardType, &Sign_Item::RewardValue, &Sign_Item::RewardIcon)},
      {"RewardPool_Item",
       Writer(&M::GetRewardPool_ItemModelInstance, &RewardPool_Item::ID, &RewardPool_Item::Reward)},
      {"Shop_ShopImage",
       Writer(&M::GetShop_ShopImageModelInstance, &Shop_ShopImage::ID, &Shop_ShopImage::ShopItemIcon,
              &Shop_ShopImage::OriginalPriceBg, &Shop_ShopImage::BackGround)},
      {"CompetitionSeason_Item", Writer(&M::GetCompetitionSeason_ItemModelInstance,
                                        &CompetitionSeason_Item::ID, &CompetitionSeason_Item::Time)},
      {"RobotBehaver_Item", Writer(&M::GetRobotBehaver_ItemModelInstance, &RobotBehaver_Item::ID,
                                   &RobotBehaver_Item::behaviorType, &RobotBehaver_Item::behavior)},
      {"Level_Item", Writer(&M::GetLevel_ItemModelInstance, &Level_Item::ID, &Level_Item::PrefabItemId,
                            &Level_Item::SpecialIcon, &Level_Item::Time, &Level_Item::Difficulty)},
      {"Package_Item", Writer(&M::GetPackage_ItemModelInstance, &Package_Item::ID, &Package_Item::PackageID,
                              &Package_Item::PackageNum)},
  };
  return writers;
}

// A writer that lists a field too many, too few or of another type would
// print a sheet that does not compile back to the same bytes.
void CheckCells(const tables::TableSchema& schema, const Cells& cells, int sourceRow,
                std::vector<std::string>& errors) {
  // The loop below uses one index for both lists, so it needs them to be equally long. With 6
  // cells and 5 fields the row gets this one error, and its cells are not compared one by one.
  if (cells.size() != schema.fields.size()) {
    errors.push_back(fmt::format("row {}: the writer of {} gives {} cells, the schema has {} fields",
                                 sourceRow, schema.name, cells.size(), schema.fields.size()));
    return;
  }
  // Goes on after a bad cell, so a row with two wrong cells gives two errors, each with its
  // field's name.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::string problem = tables::CheckFieldValue(schema.fields[i], cells[i]);
    if (!problem.empty())
      errors.push_back(fmt::format("row {}, field {}: {}", sourceRow, schema.fields[i].name, problem));
  }
}

// The count takes the first four bytes of the file. A shorter file has none and declares 0 rows,
// and the size test keeps GetElementCount from being called on it.
std::int32_t DeclaredRows(const Bytes& bytes) {
  return bytes.size() < 4 ? 0 : LocalModelBase::GetElementCount(bytes);
}

}  // namespace

// The result points to `schema` and does not copy it, so the schema must outlive the result. A
// table without a writer returns early with one error, before the registry is touched.
GameTableRead ReadWithGameReader(const tables::TableSchema& schema, std::shared_ptr<const Bytes> bytes) {
  GameTableRead read;
  read.table.schema = &schema;
  const auto writer = Writers().find(schema.name);
  if (writer == Writers().end()) {
    read.errors.push_back(fmt::format("no writer for table {}", schema.name));
    return read;
  }
  // Taken from the raw bytes, apart from the rows the models give, so a caller can compare the
  // two, and the count is there even when the reader refuses the table.
  read.declaredRows = DeclaredRows(*bytes);
  // The models read from the registry's cache, as in the game.
  const std::string name(schema.name);
  DataModuleManger& registry = DataModuleManger::getInstance();
  // Must come before the writer runs, since that is when the models look for the table's bytes
  // under this name.
  registry.SetTextAssetData(name, bytes);
  RowsRead rows;
  {
    // The block sets how long the capture and the models live. The models are declared after the
    // capture, so they go first, and both are gone before the bytes leave the registry.
    platform::LogCapture capture;
    LocalModelManager models;
    try {
      // `rows` is assigned once the writer has returned. A throw halfway through leaves it empty,
      // not half filled.
      rows = writer->second(models);
    } catch (const TableDataError& error) {
      // A table the game refuses (cut short, say): it keeps none of its rows.
      read.errors.push_back(fmt::format("the game's reader refuses the table: {}", error.what()));
    }
    // Read inside the block, while the capture still exists, and after the catch, so that lines
    // logged before a refusal count too.
    read.readerLogLines = static_cast<int>(capture.Lines().size());
  }
  // Reached after a refusal as well, since the catch above swallows it. Without this the registry
  // would keep the bytes of a finished read.
  registry.dicData.erase(name);

  // With no rows there is no last position to take, so the cursor stands just behind the four-byte
  // count, at 4.
  read.endOfRows = rows.rows.empty() ? 4 : rows.endOfRows;
  int sourceRow = 2;  // spreadsheet numbering: the header is row 1
  for (Cells& cells : rows.rows) {
    // Checked before the move below, which takes the cells away. A row with errors still goes into
    // the table, so a dump can show it.
    CheckCells(schema, cells, sourceRow, read.errors);
    // The number is used and then raised: three rows become 2, 3 and 4, the same numbers their
    // errors carry.
    read.table.rows.push_back({sourceRow++, std::move(cells)});
  }
  return read;
}

std::vector<std::string_view> TablesWithWriters() {
  std::vector<std::string_view> names;
  // Walks the manager's list and not the map, whose order is alphabetical. A name without a writer
  // is left out.
  for (std::string_view name : LocalModelManager::RowClassNames())
    if (Writers().count(name)) names.push_back(name);
  return names;
}

}  // namespace tablec

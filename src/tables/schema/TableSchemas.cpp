/*
 * Builds the list of table layouts once and serves lookups by table name. Small helpers turn a
 * name into a FieldSchema, Table adds the key, and BuildSchemas lists the tables. Field order and
 * types here are the binary row layout: TableWriter and TableDecoder both walk the fields in this
 * order, so moving, adding or retyping a field changes how existing files are read. Names are
 * string literals, so the string_views that keep them stay valid.
 */
#include "tables/schema/TableSchemas.h"

namespace tables {
namespace {

FieldSchema Int(std::string_view name) {
  return FieldSchema(name, FieldType::Int);
}
FieldSchema Float(std::string_view name) {
  return FieldSchema(name, FieldType::Float);
}
FieldSchema Text(std::string_view name) {
  return FieldSchema(name, FieldType::String);
}
// In the file this is an ordinary String, as are the other forms below; changing only the form
// leaves the bytes as they are.
FieldSchema IntList(std::string_view name) {
  return FieldSchema(name, FieldType::String, ValueForm::IntList);
}
FieldSchema PairList(std::string_view name) {
  return FieldSchema(name, FieldType::String, ValueForm::PairList);
}
FieldSchema Number(std::string_view name) {
  return FieldSchema(name, FieldType::String, ValueForm::Integer);
}
// Keys and Values are declared as a pair, each naming the other as partner. Entries match by
// position: keys "7,9" with values "10,3" give 7 the value 10 and 9 the value 3.
FieldSchema Keys(std::string_view name, std::string_view values) {
  return FieldSchema(name, FieldType::String, ValueForm::ParallelKeys, values);
}
FieldSchema Values(std::string_view name, std::string_view keys) {
  return FieldSchema(name, FieldType::String, ValueForm::ParallelValues, keys);
}

// fields must not be empty, since front() is read. The key is taken before the vector is moved; it
// views a literal, so the move does not affect it.
TableSchema Table(std::string_view name, std::vector<FieldSchema> fields, bool uniqueKey = true) {
  // The key is always the first field.
  const std::string_view key = fields.front().name;
  return TableSchema(name, std::move(fields), key, uniqueKey);
}

std::vector<TableSchema> BuildSchemas() {
  std::vector<TableSchema> list;
  list.push_back(Table("Item_Item", {Int("ID"), Text("ItemIcon"), Text("ItemName"), Text("ItemDes"),
                                     Int("ItemSP"), Int("ItemType")}));
  list.push_back(Table("NewUserGuide_Item", {Int("ID"), Int("TriggerType"), Int("TriggerNum"),
                                             IntList("Contain"), Int("IsForce")}));
  list.push_back(
      Table("NewUserGuideList_Item",
            {Int("ID"), Int("TriggerType"), Int("GuideType"), Text("SystemName"), Text("UIName"),
             Int("IsForce"), Int("Position"), Int("IsFinger"), Text("FingerAnimation"), Text("Text")}));
  list.push_back(Table("Robot_Item",
                       {Int("ID"), Text("Name"), Text("Icon"), Int("RobotLevel"), IntList("RobotBehaver")}));
  list.push_back(Table("Head_Item", {Int("ID"), Text("HeadImage"), Int("UnlockType"), Int("UnlockValue"),
                                     Int("IsUnlockDefault")}));
  // The final false is needed because ChapterID repeats, once per difficulty level. Reward is a
  // single Int here, while in RankReward_Item and RewardPool_Item it is a pair list held as text.
  list.push_back(Table("SearchLevel_Item",
                       {Int("ChapterID"), Int("Difficult"), Text("DifficultName"), Int("AddExp"),
                        Int("LevelUpExp"), Int("ElementTotal"), Int("SearchCount"),
                        PairList("ElementDistribution"), Int("Time"), Int("Reward"), Text("PrefabName")},
                       false));
  // The only table here with Float fields. Its smallest row takes 44 bytes: 2 for the row length,
  // 7 Ints and 2 Floats at 4 each, and 3 empty Strings at 2 each.
  list.push_back(
      Table("Shop_Item", {Int("ID"), Int("ItemId"), Int("ItemNum"), Int("ItemPosition"), Float("ItemSell"),
                          Float("OriginalPrice"), Text("ItemDes"), Int("ImageGroup"), Text("HotText"),
                          Int("BuyTotal"), Int("PurchaseType"), Text("PurchaseID")}));
  list.push_back(Table("Segment_Item", {Int("ID"), Int("ScoreMin"), Int("ScoreMax"), Int("Segment"),
                                        Text("Name"), Text("Icon")}));
  // The key is lower-case "id" here and in Rank_Item, so TableData::Int with "ID" finds no field
  // and returns 0.
  list.push_back(
      Table("MatchLevel_Item", {Int("id"), Int("UserIndexMax"), Int("UserIndexMin"), Int("LevelPool")}));
  // The key repeats here too: a pool with three members takes three rows with the same LevelPool,
  // each 2 + 4 + 4 = 10 bytes.
  list.push_back(Table("LevelPool_Item", {Int("LevelPool"), Int("LevelContain")}, false));
  list.push_back(Table("RankReward_Item", {Int("ID"), Int("Segment"), PairList("Reward")}));
  list.push_back(Table("Chapters_Item",
                       {Int("ID"), Text("ChapterName"), Text("ChapterDES"), IntList("ChapterContent"),
                        Text("ChapterIcon"), Int("ChapterUnlock"), Keys("ChapterRewardID", "ChapterReward"),
                        Values("ChapterReward", "ChapterRewardID"), Text("StoryEndBg")}));
  list.push_back(
      Table("ChapterGame_Item",
            {Int("ID"), IntList("ChapterOperaIDFront"), Int("FrontOpenF"), Int("FrontOpenB"),
             Int("FrontPositionF"), Int("FrontPositionB"), IntList("ChapterOperaIDBack"), Int("BackOpenF"),
             Int("BackOpenB"), Int("BackPositionF"), Int("BackPositionB"), Int("ChapteLevelID"),
             Int("EnergyUse"), Keys("LvlRewardID", "LvlRewardNum"), Values("LvlRewardNum", "LvlRewardID")}));
  list.push_back(
      Table("Rank_Item", {Int("id"), Text("UserName"), Text("UserHead"), Int("ScoreMin"), Int("ScoreMax")}));
  list.push_back(Table("Range_Item", {Int("ID"), Int("Min"), Int("Max")}));
  list.push_back(Table("PreLoad_LevelInfo", {Int("ID"), Text("ViewName")}));
  list.push_back(Table("Opera_Item", {Int("ID"), Int("OperaType"), Text("BackUse"), Int("DialogPosition"),
                                      Int("PersonPosition"), Text("PersonImage"), Text("PersonAnim"),
                                      Text("DialogDes"), Text("PersonName")}));
  list.push_back(Table("MatchRobot_Item", {Int("ID"), Int("UserIndexMax"), Int("UserIndexMin"),
                                           IntList("RobotID"), IntList("RobotWeight")}));
  list.push_back(Table("SearchElement_Item", {Int("GroupIndex"), Text("ShadowImage"), Text("SearchName")}));
  list.push_back(Table("Sign_Item",
                       {Int("ID"), Text("Name"), Int("RewardType"), Int("RewardValue"), Text("RewardIcon")}));
  list.push_back(Table("RewardPool_Item", {Int("ID"), PairList("Reward")}));
  list.push_back(Table("Shop_ShopImage",
                       {Int("ID"), Text("ShopItemIcon"), Text("OriginalPriceBg"), Text("BackGround")}));
  // Time is text holding a 64-bit integer, whereas in Level_Item and SearchLevel_Item it is a
  // 4-byte Int. TableData::Int gives 0 for it, so read it with Text and parse it.
  list.push_back(Table("CompetitionSeason_Item", {Int("ID"), Number("Time")}));
  list.push_back(Table("RobotBehaver_Item", {Int("ID"), Int("behaviorType"), IntList("behavior")}));
  list.push_back(Table(
      "Level_Item", {Int("ID"), Int("PrefabItemId"), Text("SpecialIcon"), Int("Time"), Int("Difficulty")}));
  list.push_back(
      Table("Package_Item", {Int("ID"), Keys("PackageID", "PackageNum"), Values("PackageNum", "PackageID")}));
  return list;
}

}  // namespace

// Built on the first call, with thread-safe initialisation, and constant afterwards, so pointers
// to its schemas stay valid until the program ends.
const std::vector<TableSchema>& AllTableSchemas() {
  static const std::vector<TableSchema> schemas = BuildSchemas();
  return schemas;
}

const TableSchema* FindTableSchema(std::string_view name) {
  for (const TableSchema& schema : AllTableSchemas()) {
    if (schema.name == name) {
      return &schema;
    }
  }
  return nullptr;
}

}  // namespace tables

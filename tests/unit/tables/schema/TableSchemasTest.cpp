/*
 * Checks the table schema list at two levels: rules that hold for each schema, and exact layouts
 * for a few chosen tables. The first test walks AllTableSchemas and looks each entry up again
 * through FindTableSchema, so list and lookup are held together. The second compares text built by
 * Layout, where field order, spelling and type all count.
 */
#include "tables/schema/TableSchemas.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tables {
namespace {

// Writes name:type pairs in field order with a space after each one, including the last, so
// expected strings must end with a space too.
std::string Layout(const TableSchema& schema) {
  std::string out;
  for (const FieldSchema& field : schema.fields) {
    out += std::string(field.name) + ":" + std::string(FieldTypeName(field.type)) + " ";
  }
  return out;
}

TEST(TableSchemasTest, ListIsCompleteAndConsistent) {
  const auto& all = AllTableSchemas();
  ASSERT_EQ(all.size(), 26u);
  std::set<std::string_view> names;
  for (const TableSchema& schema : all) {
    SCOPED_TRACE(std::string(schema.name));
    EXPECT_TRUE(names.insert(schema.name).second) << "repeated table name";
    // Compares addresses, not contents: the lookup must return the very element of the list, so
    // the loop has to take schemas by reference.
    EXPECT_EQ(FindTableSchema(schema.name), &schema);
    ASSERT_FALSE(schema.fields.empty());
    // Every model keys its map by the first field, a 32-bit integer.
    EXPECT_EQ(schema.fields.front().name, schema.key);
    EXPECT_EQ(schema.fields.front().type, FieldType::Int);
    std::set<std::string_view> fields;
    for (const FieldSchema& field : schema.fields) {
      EXPECT_TRUE(fields.insert(field.name).second) << "repeated field " << field.name;
      if (field.form != ValueForm::Plain) {
        EXPECT_EQ(field.type, FieldType::String) << field.name;
      }
      // Partners must name each other and have different forms, so two key columns cannot be
      // paired. The null check has to stop the test before partner is read.
      if (field.form == ValueForm::ParallelKeys || field.form == ValueForm::ParallelValues) {
        const FieldSchema* partner = schema.FindField(field.partner);
        ASSERT_NE(partner, nullptr) << field.name;
        EXPECT_EQ(partner->partner, field.name);
        EXPECT_NE(partner->form, field.form);
      }
    }
  }
  EXPECT_EQ(FindTableSchema("Chapter_Item"), nullptr);
  EXPECT_EQ(FindTableSchema("chapters_item"), nullptr);
}

TEST(TableSchemasTest, TrickyLayoutsMatchTheGame) {
  // Floats sit in the middle of a shop row; keys are lower case in two tables;
  // two tables repeat their key on purpose.
  EXPECT_EQ(Layout(*FindTableSchema("Shop_Item")),
            "ID:int ItemId:int ItemNum:int ItemPosition:int ItemSell:float OriginalPrice:float "
            "ItemDes:string ImageGroup:int HotText:string BuyTotal:int PurchaseType:int PurchaseID:string ");
  EXPECT_EQ(Layout(*FindTableSchema("MatchLevel_Item")),
            "id:int UserIndexMax:int UserIndexMin:int LevelPool:int ");
  EXPECT_EQ(FindTableSchema("Rank_Item")->key, "id");
  EXPECT_EQ(FindTableSchema("SearchElement_Item")->key, "GroupIndex");
  EXPECT_EQ(FindTableSchema("ChapterGame_Item")->fields.size(), 15u);
  EXPECT_EQ(FindTableSchema("ChapterGame_Item")->fields[11].name, "ChapteLevelID");
  std::set<std::string_view> repeating;
  for (const TableSchema& schema : AllTableSchemas()) {
    if (!schema.uniqueKey) {
      repeating.insert(schema.name);
    }
  }
  EXPECT_EQ(repeating, (std::set<std::string_view>{"LevelPool_Item", "SearchLevel_Item"}));
  // Time has a form other than Plain, so by the rule in the first test its declared type must be
  // String.
  EXPECT_EQ(FindTableSchema("CompetitionSeason_Item")->FindField("Time")->form, ValueForm::Integer);
  EXPECT_EQ(FindTableSchema("RankReward_Item")->FindField("Reward")->form, ValueForm::PairList);
}

}  // namespace
}  // namespace tables

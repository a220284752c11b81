/*
 * Checks how packed binary tables are read, from single cells up to whole tables and lookups by
 * key. Hand-made bytes go either straight to a row's readers, which move a cursor through them, or
 * into the table cache of DataModuleManger, from which the models load their rows on construction.
 * The cache outlives a test, so bytes have to be stored under the table's name before the model is
 * made, and the model fixture empties it afterwards. Much of the input is damaged on purpose, to
 * pin down which damage throws, which is logged and which passes quietly. The schema test at the
 * end holds the row classes against the table writer.
 */
#include "TableBytes.h"
#include "platform/core/Log.h"
#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"
#include "tables/TableDataError.h"
#include "tables/TableReadError.h"
#include "tables/schema/TableSchemas.h"
#include "tables/schema/TableWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <memory>
#include <string>

using namespace tables_test;
using platform::LogCapture;
using platform::LogLevel;

namespace {

// A row that reads nothing by itself, so a test can drive the primitive readers.
class ProbeBean final : public LocalBean {
 public:
  std::string_view GetFilename() const override { return "Probe"; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<ProbeBean>(); }
  // The bean keeps the bytes itself, because the test calls the readers after Load has returned
  // and its parameter is gone.
  void Load(Bytes bytes) {
    loaded = std::move(bytes);
    beginRead(loaded, 0);
  }

 private:
  Bytes loaded;

 protected:
  bool readImpl() override { return true; }
};

// A row of two string cells, to see how cells are checked as a table.
class PairBean final : public LocalBean {
 public:
  // This is also the cache name: ReadRows finds the bytes that a test stored under "Pair".
  std::string_view GetFilename() const override { return "Pair"; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<PairBean>(); }
  TableText first, second;

 protected:
  bool readImpl() override {
    // Cells have no names in the file, so the order of these reads is what assigns them to fields.
    first = readLocalString();
    second = readLocalString();
    return true;
  }
};

// One empty row of each class, used in the schema test to make rows and to get their table names.
// The list is kept by hand and its length is not compared with the schemas, so a new row class has
// to be added here to have its bytes checked.
std::vector<std::shared_ptr<LocalBean>> AllRowClasses() {
  return {
      std::make_shared<Item_Item>(),
      std::make_shared<NewUserGuide_Item>(),
      std::make_shared<NewUserGuideList_Item>(),
      std::make_shared<Robot_Item>(),
      std::make_shared<Head_Item>(),
      std::make_shared<SearchLevel_Item>(),
      std::make_shared<Shop_Item>(),
      std::make_shared<Segment_Item>(),
      std::make_shared<MatchLevel_Item>(),
      std::make_shared<LevelPool_Item>(),
      std::make_shared<RankReward_Item>(),
      std::make_shared<Chapters_Item>(),
      std::make_shared<ChapterGame_Item>(),
      std::make_shared<Rank_Item>(),
      std::make_shared<Range_Item>(),
      std::make_shared<PreLoad_LevelInfo>(),
      std::make_shared<Opera_Item>(),
      std::make_shared<MatchRobot_Item>(),
      std::make_shared<SearchElement_Item>(),
      std::make_shared<Sign_Item>(),
      std::make_shared<RewardPool_Item>(),
      std::make_shared<Shop_ShopImage>(),
      std::make_shared<CompetitionSeason_Item>(),
      std::make_shared<RobotBehaver_Item>(),
      std::make_shared<Level_Item>(),
      std::make_shared<Package_Item>(),
  };
}

// Each value has a byte pattern that would read differently in the other byte order. The calls
// below have to follow the order of the bytes, since each reader starts where the one before
// stopped.
TEST(LocalBeanTest, PrimitiveReadersDecodeBigEndianBytes) {
  ProbeBean bean;
  bean.Load({0x3F, 0x80, 0x00, 0x00,                            // float 1.0
             0xFF, 0xFF, 0xFF, 0xFE,                            // int -2
             0x00, 0x02,                                        // bool: 2 is false
             0x00, 0x01,                                        // bool: 1 is true
             0x80, 0x00,                                        // short -32768
             0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02,    // long 2^32 + 2
             0x40, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18,    // double pi
             0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0xE8});  // date: 1000 ms after 1970
  EXPECT_EQ(bean.readFloat(), 1.0f);
  EXPECT_EQ(bean.readInt(), -2);
  EXPECT_FALSE(bean.readBool());
  EXPECT_TRUE(bean.readBool());
  EXPECT_EQ(bean.readShort(), -32768);
  EXPECT_EQ(bean.readLong(), (std::int64_t{1} << 32) + 2);
  EXPECT_EQ(bean.readDouble(), M_PI);
  const platform::DateTime date = bean.readDate();
  // The stored value counts milliseconds from 1970. It is scaled to ticks by time_factor and then
  // shifted by the ticks of 1970 itself.
  EXPECT_EQ(date.Ticks(), 1000 * LocalBean::time_factor + LocalBean::t19700101);
  EXPECT_EQ(date.Kind(), platform::DateTimeKind::Unspecified);
  // The widths add up: 4 + 4 + 2 + 2 + 2 + 8 + 8 + 8 = 38. A bool takes two bytes here.
  EXPECT_EQ(bean.position, 38);
}

// The length in front of a text includes its own two bytes, so an empty text is stored as 00 02
// and moves the cursor by 2. The number after the texts shows that the cursor stops exactly at
// their end.
TEST(LocalBeanTest, StringsCountTheirOwnLengthBytes) {
  ProbeBean bean;
  bean.Load(Join({Str(""), Str("侦探社"), Int(7)}));
  ASSERT_EQ(Str("侦探社")[1], 11);  // 2 + three 3-byte characters
  EXPECT_EQ(bean.readLocalString(), "");
  EXPECT_EQ(bean.position, 2);
  EXPECT_EQ(bean.readCommonString(), "侦探社");
  EXPECT_EQ(bean.readInt(), 7);
}

TEST(LocalBeanTest, InvalidUtf8ReadsAsEmptyAndTheNextFieldStillLinesUp) {
  ProbeBean bean;
  // C3 opens a two-byte character, but 28 can't continue one. The length 4 covers itself and both
  // bytes, so the cursor still lands on the 9 although the text is dropped.
  bean.Load(Join({Short(4), {0xC3, 0x28}, Int(9)}));
  LogCapture capture;
  EXPECT_EQ(bean.readLocalString(), "");
  EXPECT_TRUE(capture.Contains(LogLevel::Plain, "get string ecode error "));
  EXPECT_EQ(bean.readInt(), 9);
}

// A read that would leave the bytes has to throw, whether the count comes from the type, from a
// stored length or from the caller.
TEST(LocalBeanTest, NoReadLeavesTheBytes) {
  struct Case {
    const char* what;
    Bytes bytes;
    void (*read)(ProbeBean&);
  };
  // Two lengths are impossible in themselves: 80 00 is negative as a signed short, and 1 is less
  // than the two bytes the length takes up. The length 10 is valid but announces eight bytes of
  // text where two follow.
  const Case cases[] = {
      {"int from 3 bytes", {1, 2, 3}, [](ProbeBean& b) { b.readInt(); }},
      {"long from 7 bytes", Bytes(7, 0), [](ProbeBean& b) { b.readLong(); }},
      {"short from 1 byte", {1}, [](ProbeBean& b) { b.readShort(); }},
      {"string longer than the bytes", Join({Short(10), {'a', 'b'}}),
       [](ProbeBean& b) { b.readLocalString(); }},
      {"string length 80 00", {0x80, 0x00, 'a', 'b'}, [](ProbeBean& b) { b.readLocalString(); }},
      {"string length 1", {0x00, 0x01, 'a'}, [](ProbeBean& b) { b.readLocalString(); }},
      {"readBytes past the end",
       {1, 2},
       [](ProbeBean& b) {
         std::uint8_t out[4];
         b.readBytes(out, 4);
       }},
      {"negative readBytes count", {1, 2}, [](ProbeBean& b) { b.readBytes(nullptr, -1); }},
  };
  for (const Case& c : cases) {
    // A new bean for each case, so that no cursor is carried over from the case before.
    ProbeBean bean;
    bean.Load(c.bytes);
    EXPECT_THROW(c.read(bean), TableReadError) << c.what;
  }
  ProbeBean before;
  before.Load({1, 2, 3, 4});
  // Four bytes would be enough for a short, so only a check of the cursor's lower bound can refuse
  // this read.
  before.position = -1;
  EXPECT_THROW(before.readShort(), TableReadError) << "a cursor before the start";
}

TEST(LocalBeanTest, ReadFromBytesKeepsTheRowLengthAndReturnsTheCursor) {
  // The row really takes 14 bytes, 2 for the length and 12 for three ints, but claims 99. Reading
  // starts at 4, behind the row count, and ends at 18, the size of the file, so the false length
  // has no effect on the cursor.
  const Bytes file = TableFile(1, {Join({Short(99), Int(4), Int(1), Int(6)})});
  Range_Item row;
  EXPECT_EQ(row.readFromBytes(file, 4), static_cast<std::int32_t>(file.size()));
  EXPECT_EQ(row.getLength(), 99);  // kept as written, never used for positioning
  EXPECT_EQ(row.ID, 4);
  EXPECT_EQ(row.Max, 6);
}

class LocalModelTest : public ::testing::Test {
 protected:
  // The cache belongs to a singleton, so bytes left in it would be found by the next test that
  // loads the same table.
  void TearDown() override { DataModuleManger::getInstance().dicData.clear(); }
  static void Cache(const std::string& name, const Bytes& bytes) {
    DataModuleManger::getInstance().SetTextAssetData(name, std::make_shared<const Bytes>(bytes));
  }
  // The cells stand in the order in which Range_Item reads them: ID, Min, Max.
  static Bytes RangeRow(std::int32_t id, std::int32_t min, std::int32_t max) {
    return Row({Int(id), Int(min), Int(max)});
  }
};

// With a count of -5 the file still holds a row, and that row has to be ignored. The empty log
// shows that an empty table is a normal case, unlike the damaged ones below.
TEST_F(LocalModelTest, CountsBelowOneGiveAnEmptyTableWithoutComplaint) {
  for (const Bytes& file : {TableFile(0, {}), TableFile(-5, {RangeRow(1, 2, 3)})}) {
    Cache("Range_Item", file);
    LogCapture capture;
    Range_ItemModelImpl model;
    EXPECT_TRUE(model.GetAllElement().empty());
    EXPECT_TRUE(capture.Lines().empty());
  }
}

// Before, a table cut inside a later row kept the rows before the cut with
// one plain log line: the rows after it (cases, rewards, guide steps) were
// lost without a word. Now it is refused like any damaged table.
TEST_F(LocalModelTest, ATableThatReadsFewerRowsThanItAnnouncesIsRefused) {
  Bytes cut = TableFile(3, {RangeRow(1, 0, 5), RangeRow(2, 5, 9), RangeRow(3, 9, 12)});
  // This removes three of the four bytes of the last Max. Two rows can still be read, but the file
  // announces three.
  cut.resize(cut.size() - 3);
  struct Case {
    const char* what;
    const char* table;
    Bytes bytes;
    const char* message;
  };
  // The second case breaks a row without shortening the file: 80 00 is a negative text length.
  // Both kinds of damage have to end in the same error.
  const Case cases[] = {
      {"cut inside its third row", "Range_Item", cut, "Range_Item: "},
      {"a negative text length in its second row", "PreLoad_LevelInfo",
       TableFile(2, {Row({Int(1), Str("UIMainView")}), Row({Int(2), {0x80, 0x00}})}), "PreLoad_LevelInfo: "},
  };
  for (const Case& c : cases) {
    Cache(c.table, c.bytes);
    try {
      // The model class fixes which table is read, so the case's name has to pick the matching
      // one. Loading happens in the constructor, which is why a bare declaration is enough.
      if (std::string_view(c.table) == "Range_Item") {
        Range_ItemModelImpl model;
      } else {
        PreLoad_LevelInfoModelImpl model;
      }
      // Reached only if the constructor did not throw.
      ADD_FAILURE() << c.what << ": read as a shorter table";
    } catch (const TableDataError& error) {
      EXPECT_THAT(error.what(), ::testing::HasSubstr(c.message)) << c.what;
      EXPECT_THAT(error.what(), ::testing::HasSubstr("rows it announces")) << c.what;
    }
  }
}

// Three ways to have no usable data, none of which throws: no entry, a null entry, and an entry
// too short for the row count. Each block has its own capture, so the log lines are counted
// separately.
TEST_F(LocalModelTest, MissingOrEmptyCacheEntriesLeaveTheTableEmpty) {
  {
    LogCapture capture;
    Range_ItemModelImpl model;  // nothing cached under the name
    EXPECT_TRUE(model.GetAllElement().empty());
    EXPECT_EQ(capture.Count(LogLevel::Plain), 1);
  }
  {
    // A null entry is not the same as a missing one: it is logged as an error with the path of the
    // table.
    DataModuleManger::getInstance().SetTextAssetData("Range_Item", nullptr);
    LogCapture capture;
    Range_ItemModelImpl model;
    EXPECT_TRUE(model.GetAllElement().empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Config file:Pack/ExcelData/Range_Item not Find"));
  }
  {
    // Two bytes can't hold the four-byte count, so no rows have been announced and the table is
    // merely empty.
    Cache("Range_Item", {0, 0});  // too short for the row count
    LogCapture capture;
    Range_ItemModelImpl model;
    EXPECT_TRUE(model.GetAllElement().empty());
    EXPECT_EQ(capture.Count(LogLevel::Plain), 1);
  }
}

// Before, a table whose first row could not be read (a flipped bit in its
// length) loaded as an empty one: the case list showed nothing, and no word why.
TEST_F(LocalModelTest, ATableThatAnnouncesRowsButReadsNoneIsRefused) {
  Bytes bytes = TableFile(3, {RangeRow(7, 1, 1), RangeRow(8, 2, 2), RangeRow(9, 3, 3)});
  // Seven bytes are 4 for the count, 2 for the row's length and 1 of the four that make up the ID.
  bytes.resize(7);  // the count, then a row cut inside its first cell
  Cache("Range_Item", bytes);
  try {
    Range_ItemModelImpl model;
    ADD_FAILURE() << "read as an empty table";
  } catch (const TableDataError& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr("Range_Item: "));
    // The wording differs from that of a table cut in a later row, so the log tells which of the
    // two happened.
    EXPECT_THAT(error.what(), ::testing::HasSubstr("before its first row"));
  }
}

// The list keeps file order and all three rows, while the key map has two entries, 7 and 8. Key 7
// leads to the third row, whose Min is 3.
TEST_F(LocalModelTest, DuplicateKeysKeepEveryRowAndMapTheLast) {
  Cache("Range_Item", TableFile(3, {RangeRow(7, 1, 1), RangeRow(8, 2, 2), RangeRow(7, 3, 3)}));
  Range_ItemModelImpl model;
  ASSERT_EQ(model.GetAllElement().size(), 3u);
  EXPECT_EQ(model.GetAllElement()[0].Min, 1);
  EXPECT_EQ(model.GetAllElement()[2].Min, 3);
  EXPECT_EQ(model.GetElementById(7)->Min, 3);
  EXPECT_EQ(model.beansMap.size(), 2u);
}

// Rows a data module keeps hold the models, and so their text, even after the
// table cache and the registry's models are replaced.
TEST_F(LocalModelTest, SharedRowsOutliveTheModelsTheyCameFrom) {
  Cache("PreLoad_LevelInfo",
        TableFile(2, {Row({Int(1), Str("UIMainView")}), Row({Int(2), Str("UIOperaView")})}));
  // Dropping any manager left from earlier makes ShareRows load the bytes that were just cached.
  DataModuleManger::localModelManager.reset();
  std::vector<std::shared_ptr<PreLoad_LevelInfo>> kept =
      DataModuleManger::ShareRows(&LocalModelManager::GetPreLoad_LevelInfoModelInstance);
  // The manager and the cache both go before the rows are looked at, so only the kept pointers can
  // still hold the text alive.
  DataModuleManger::localModelManager.reset();
  DataModuleManger::getInstance().dicData.clear();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[1]->ViewName, "UIOperaView");
}

// Cells are checked as one text per table; a bad cell must still be found,
// logged and emptied on its own, including the cases where the cells laid
// end to end would look fine.
TEST_F(LocalModelTest, ABadCellIsEmptiedAndTheOthersKept) {
  struct Case {
    const char* what;
    // The first pair is what goes into the file, the second what has to be read back; they differ
    // only where a cell is bad.
    std::string_view first, second;
    std::string_view firstRead, secondRead;
  };
  // 侦 is E4 BE A6. Split after its second byte, the cells laid end to end give the valid text 侦探,
  // yet the first ends inside a character and the second starts inside one, so both have to be
  // emptied.
  const Case cases[] = {
      {"valid cells", "侦探社", "UIMainView", "侦探社", "UIMainView"},
      {"a lone continuation byte", "侦探\x80", "社", "", "社"},
      {"a character split across two cells", "\xE4\xBE", "\xA6探", "", ""},
      {"a cell that starts inside a character", "abc", "\xBF", "abc", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The good row in front shows that a bad cell leaves the other row alone.
    const Bytes file = TableFile(2, {Row({Str("钟楼"), Str("雾港")}), Row({Str(c.first), Str(c.second)})});
    DataModuleManger::getInstance().SetTextAssetData("Pair", std::make_shared<const Bytes>(file));
    std::vector<PairBean> rows;
    std::shared_ptr<const Bytes> bytes;
    LogCapture capture;
    EXPECT_TRUE(LocalModelBase::ReadRows(PairBean(), rows, bytes));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].first, "钟楼");
    EXPECT_EQ(rows[0].second, "雾港");
    EXPECT_EQ(rows[1].first, c.firstRead);
    EXPECT_EQ(rows[1].second, c.secondRead);
    // Counts the cells that are expected to change, and each of them has to be logged once: none
    // for the valid pair, two for the split character.
    const int badCells = (c.firstRead != c.first) + (c.secondRead != c.second);
    EXPECT_EQ(capture.Count(LogLevel::Plain), badCells);
  }
}

// Keys in order index themselves; any other order goes through the sorted
// pairs. Either way every key finds its last row and nothing else is found.
TEST(TableKeyIndexTest, FindsTheLastRowOfEachKeyInAnyOrder) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> keys;
  };
  const Case cases[] = {
      {"ascending", {2, 4, 6, 8, 10}},
      {"one row", {5}},
      {"no rows", {}},
      {"descending", {9, 7, 5, 3}},
      {"repeated keys", {4, 4, 1, 9, 1}},
      {"negative and shuffled", {-3, 12, 0, -40, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The index asks for keys by row number, so Build and Find have to be given the same function
    // over the same keys.
    auto keyOf = [&](std::size_t row) { return c.keys[row]; };
    TableKeyIndex<std::int32_t> index;
    index.Build(c.keys.size(), keyOf);
    std::map<std::int32_t, std::size_t> last;
    // A plain map serves as the reference, later rows overwriting earlier ones. For 4, 4, 1, 9, 1
    // it holds 4 at row 1, 1 at row 4 and 9 at row 3, so the index size has to be 3.
    for (std::size_t row = 0; row < c.keys.size(); ++row) last[c.keys[row]] = row;
    EXPECT_EQ(index.size(), last.size());
    // The range reaches past the smallest key, -40, and the largest, 12, so it also tries absent
    // keys below, between and above the present ones.
    for (std::int32_t key = -45; key <= 15; ++key) {
      const auto found = index.Find(key, keyOf);
      if (last.count(key))
        EXPECT_EQ(found, std::optional<std::size_t>(last[key])) << "key " << key;
      else
        EXPECT_EQ(found, std::nullopt) << "key " << key;
    }
  }
}

TEST_F(LocalModelTest, AnAbsentKeyWarnsWithTheModelClassAndKey) {
  Cache("Chapters_Item", TableFile(0, {}));
  Chapters_ItemModel model;
  // The capture starts after the model is loaded, so the single line it holds must come from the
  // lookup.
  LogCapture capture;
  EXPECT_EQ(model.GetElementById(-42), nullptr);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
  // The warning names the Impl class although the test makes a Chapters_ItemModel.
  EXPECT_EQ(capture.Lines()[0].text,
            "LocalModels.ModelImpl.Chapters_ItemModelImpl find element Error key = -42");
}

TEST_F(LocalModelTest, TheManagerReadsEachTableOnce) {
  Cache("Level_Item", TableFile(1, {Row({Int(5), Int(1), Str(""), Int(60), Int(2)})}));
  LocalModelManager manager;
  Level_ItemModel& first = manager.GetLevel_ItemModelInstance();
  // Changing the cache after the first request must not reach the model.
  Cache("Level_Item", TableFile(0, {}));
  // The same address and one row, where the cache now announces none, show that the second request
  // did not load again.
  EXPECT_EQ(&manager.GetLevel_ItemModelInstance(), &first);
  EXPECT_EQ(first.GetAllElements().size(), 1u);
}

// Every row class reads exactly the bytes that the schema's writer produces,
// and keys its table by the first field.
TEST_F(LocalModelTest, EveryRowClassMatchesItsSchema) {
  // The manager can be made before the cache is filled, because it reads a table when that table
  // is first asked for.
  LocalModelManager manager;
  for (const tables::TableSchema& schema : tables::AllTableSchemas()) {
    tables::TableWriter writer(schema);
    for (std::int64_t key : {11, 22}) {
      std::vector<tables::FieldValue> values;
      for (const tables::FieldSchema& field : schema.fields) {
        // Each text cell contains its own field's name, so two text fields read in the wrong order
        // would show. Numbers other than floats all hold the row's key, which makes the first
        // field 11 or 22.
        if (field.type == tables::FieldType::String)
          values.emplace_back(std::string("文字") + std::string(field.name));
        else if (field.type == tables::FieldType::Float)
          values.emplace_back(2.5f);
        else
          values.emplace_back(key);
      }
      std::string error;
      ASSERT_TRUE(writer.AddRow(values, error)) << schema.name << ": " << error;
    }
    Cache(std::string(schema.name), writer.Bytes());
  }
  // Placed before the first requests, so the capture sees these tables being loaded.
  LogCapture capture;
  EXPECT_EQ(manager.GetShop_ItemModelInstance().GetElementById(22)->OriginalPrice, 2.5f);
  EXPECT_EQ(manager.GetShop_ItemModelInstance().GetElementById(22)->PurchaseID, "文字PurchaseID");
  EXPECT_EQ(manager.GetOpera_ItemModelInstance().GetElementById(11)->PersonName, "文字PersonName");
  EXPECT_EQ(manager.GetChapterGame_ItemModelInstance().GetElementById(11)->LvlRewardNum, "文字LvlRewardNum");
  EXPECT_EQ(manager.GetSign_ItemModelInstance().GetElementById(22)->RewardIcon, "文字RewardIcon");
  EXPECT_EQ(manager.GetSearchLevel_ItemModelInstance().GetElementById(22)->PrefabName, "文字PrefabName");
  EXPECT_EQ(manager.GetLevelPool_ItemModelInstance().GetElementById(22)->LevelContain, 22);
  EXPECT_EQ(manager.GetPreLoad_LevelInfoModelInstance().GetAllElements().size(), 2u);
  // A row class that read a field of the wrong width would run off its row and fail the load.
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_EQ(LocalModelManager::RowClassNames().size(), tables::AllTableSchemas().size());
  for (const std::shared_ptr<LocalBean>& builder : AllRowClasses()) {
    const std::string name(builder->GetFilename());
    SCOPED_TRACE(name);
    auto bytes = DataModuleManger::getInstance().GetTextAssetData(name);
    ASSERT_NE(bytes, nullptr);
    std::shared_ptr<LocalBean> row = builder->createBean();
    // Walks the file without a model. For Range_Item the first row runs from 4 to 18, the second
    // from 18 to 32, the end of the file. A class that reads a field too many or too few misses
    // one of these marks.
    const std::int32_t second = row->readFromBytes(*bytes, 4);
    ASSERT_EQ(second, 4 + row->getLength());  // the writer's length counts the whole row
    EXPECT_EQ(row->createBean()->readFromBytes(*bytes, second), static_cast<std::int32_t>(bytes->size()));
  }
}

}  // namespace

/*
 * Drives the data module registry from table bytes to registered modules, using two generated rows
 * per table and, in the last test, the built game's own files. A fake source holds each load
 * pending until the test settles it, while a coroutine runner steps the registration frame by
 * frame. The fixture turns a thrown error into text, so each test can compare that text with what
 * the registry holds afterwards. The registry is a process-wide singleton, so its modules and
 * cached tables must be emptied between runs.
 */
#include "platform/core/Log.h"
#include "platform/routine/Promise.h"
#include "platform/routine/RoutineRunner.h"
#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"
#include "tables/TableDataError.h"
#include "tables/modules/RankDataModule.h"
#include "tables/modules/RobotDataModule.h"
#include "tables/modules/SegmentDataModule.h"
#include "tables/schema/TableDecoder.h"
#include "tables/schema/TableSchemas.h"
#include "tables/schema/TableWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using ::testing::HasSubstr;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Two well-formed rows per table, with cells in the form each field expects.
Bytes SmallTable(const tables::TableSchema& schema, const std::map<std::string, std::string>& overrides) {
  tables::TableWriter writer(schema);
  // The keys double as the values of plain numeric cells, and the list cells hold 1 and 2 as well,
  // so ids in one generated table can find rows in another.
  for (std::int64_t key : {1, 2}) {
    std::vector<tables::FieldValue> values;
    for (const tables::FieldSchema& field : schema.fields) {
      // An override is keyed "Table.Field", such as "RankReward_Item.Reward", and replaces that
      // cell in row 1 only. Row 2 stays well-formed, so an error can be pinned to one row.
      auto special = overrides.find(std::string(schema.name) + "." + std::string(field.name));
      if (special != overrides.end() && key == 1) {
        values.emplace_back(special->second);
        continue;
      }
      // Each continue belongs to the field loop, not the switch, so a field adds exactly one
      // value. Only Plain breaks out, leaving the choice to the column type below.
      switch (field.form) {
        case tables::ValueForm::IntList:
        case tables::ValueForm::ParallelKeys:
        case tables::ValueForm::ParallelValues:
          values.emplace_back(std::string("1,2"));
          continue;
        case tables::ValueForm::PairList:
          values.emplace_back(std::string("1,5;2,6;"));
          continue;
        // The number is passed as text, because this form describes how a string cell is read.
        case tables::ValueForm::Integer:
          values.emplace_back(std::string("1700000000"));
          continue;
        case tables::ValueForm::Plain:
          break;
      }
      if (field.type == tables::FieldType::String)
        values.emplace_back(std::string("名字"));
      else if (field.type == tables::FieldType::Float)
        values.emplace_back(6.f);
      else
        values.emplace_back(key);
    }
    std::string error;
    // EXPECT rather than ASSERT, since a fatal assertion needs a function returning void.
    EXPECT_TRUE(writer.AddRow(values, error)) << error;
  }
  return writer.Bytes();
}

// Serves every table; each load finishes a frame later, as the asset loader's do.
class FakeTableSource {
 public:
  explicit FakeTableSource(std::map<std::string, std::string> overrides = {}) {
    for (const tables::TableSchema& schema : tables::AllTableSchemas()) {
      // The key has to equal the requested address character for character; otherwise
      // SettlePending answers with empty bytes, just as for a missing file.
      files_[DataModuleManger::kTableAddressPrefix + std::string(schema.name) + ".bytes"] =
          SmallTable(schema, overrides);
    }
  }

  // The returned function keeps a pointer to this object, so the source must outlive the
  // registration that uses it.
  DataModuleManger::ByteSource Source() {
    return [this](const std::string& address) {
      requested.push_back(address);
      platform::Promise<Bytes> promise;
      // A copy of the promise is kept; settling it later completes the future taken from the local
      // one.
      pending_.push_back({promise, address});
      return promise.GetFuture();
    };
  }

  void SettlePending() {
    // The list is moved out first because settling a promise may resume the registration, whose
    // next request would then append to the list being walked.
    auto settling = std::move(pending_);
    pending_.clear();
    for (auto& [promise, address] : settling) {
      auto file = files_.find(address);
      promise.SetValue(file == files_.end() ? Bytes{} : file->second);
    }
  }

  std::vector<std::string> requested;

 private:
  std::map<std::string, Bytes> files_;
  std::vector<std::pair<platform::Promise<Bytes>, std::string>> pending_;
};

class RegistryTest : public ::testing::Test {
 protected:
  // ClearAll deals with the modules, and the cached table bytes are dropped separately. Without
  // both steps the next test would start with this one's data.
  void TearDown() override {
    registry.ClearAll();
    registry.dicData.clear();
  }

  // The source is taken by value so that the coroutine keeps its own copy across suspensions.
  // Failure and success both reach the last line, which is what lets the frame loops stop.
  platform::Task<void> Register(DataModuleManger::ByteSource source) {
    try {
      co_await registry.RegisterDataModule(std::move(source), [this](int loaded, int total) {
        progress.push_back(std::to_string(loaded) + "/" + std::to_string(total));
      });
    } catch (const std::exception& error) {
      failure = error.what();
    }
    finished = true;
  }

  void RunToEnd(FakeTableSource& tables) {
    platform::RoutineRunner runner;
    runner.Start(Register(tables.Source()));
    // Loads are settled before the update so that the routine can go on in the same frame. The
    // limit turns a routine that never ends into a failed assertion instead of a hang; 26 loads at
    // one a frame fit well within it.
    for (int frame = 1; frame < 100 && !finished; ++frame) {
      tables.SettlePending();
      runner.Update(frame, frame);
    }
    ASSERT_TRUE(finished);
  }

  // Names come out in the map's own iteration order, which the tests compare with the order of
  // registration.
  std::vector<std::string> ModuleNames() const {
    std::vector<std::string> names;
    for (const auto& [name, module] : registry.dmDic) names.push_back(name);
    return names;
  }

  DataModuleManger& registry = DataModuleManger::getInstance();
  std::vector<std::string> progress;
  std::string failure;
  bool finished = false;
};

TEST_F(RegistryTest, LoadsEveryTableInTurnThenRegistersTheModulesInOrder) {
  EXPECT_EQ(registry.GetDataModule<RankDataModule>(), nullptr);
  FakeTableSource tables;
  RunToEnd(tables);
  EXPECT_EQ(failure, "");
  EXPECT_EQ(DataModuleManger::DataTotal, 26);
  ASSERT_EQ(tables.requested.size(), 26u);
  for (size_t i = 0; i < 26; ++i) {
    EXPECT_EQ(tables.requested[i], "Assets/ResourcesTemp/Pack/ExcelData/" +
                                       std::string(LocalModelManager::RowClassNames()[i]) + ".bytes");
  }
  EXPECT_EQ(progress.front(), "0/26");
  EXPECT_EQ(progress.back(), "26/26");
  // One report before the first load plus one after each of the 26 tables makes 27.
  EXPECT_EQ(progress.size(), 27u);
  EXPECT_EQ(registry.dicData.size(), 26u);
  EXPECT_NE(registry.GetTextAssetData("Shop_ShopImage"), nullptr);
  EXPECT_NE(registry.GetTextAssetData("Sign_Item"), nullptr);
  // 24 modules come from 26 tables, so the two lists do not pair up one to one. A module that
  // looks things up in another must stand after it here.
  EXPECT_EQ(ModuleNames(), (std::vector<std::string>{"RangeDataModule",
                                                     "RewardPoolDataModule",
                                                     "ChaptersDataModule",
                                                     "ChapterGameDataModule",
                                                     "LevelDataModule",
                                                     "OperaDataModule",
                                                     "ItemDataModule",
                                                     "ShopDataModule",
                                                     "PackageDataModule",
                                                     "RobotBehaverDataModule",
                                                     "RobotDataModule",
                                                     "MatchRobotDataModule",
                                                     "MatchLevelDataModule",
                                                     "LevelPoolDataModule",
                                                     "RankDataModule",
                                                     "RankRewardDataModule",
                                                     "SegmentDataModule",
                                                     "HeadDataModule",
                                                     "CompetitionSeasonDataModule",
                                                     "SearchLevelDataModule",
                                                     "SearchElementDataModule",
                                                     "NewUserGuideDataModule",
                                                     "NewUserGuideListDataModule",
                                                     "PreLoadModule"}));
  // The robots were built after their behaviours, so the lookups found them.
  auto robots = registry.GetDataModule<RobotDataModule>();
  ASSERT_NE(robots, nullptr);
  // Two entries, as many as the generated list cells carry.
  ASSERT_EQ(robots->GetData(1)->listRobotBehaver.size(), 2u);
  EXPECT_NE(robots->GetData(1)->listRobotBehaver[0], nullptr);
  EXPECT_EQ(registry.GetDataModule<SegmentDataModule>()->listData.size(), 2u);
}

TEST_F(RegistryTest, ADataErrorStopsTheRegistrationNamingTableRowAndField) {
  // Item 3 appears in both pairs, "3,1" and "3,2", which is the repetition the message reports.
  FakeTableSource tables(std::map<std::string, std::string>{{"RankReward_Item.Reward", "3,1;3,2"}});
  RunToEnd(tables);
  EXPECT_THAT(failure, HasSubstr("RankReward_Item row 1, field Reward: repeated item id 3"));
  std::vector<std::string> names = ModuleNames();
  // Modules registered before the error stay registered. RankRewardDataModule, sixteenth in the
  // order, is the one that fails, so fifteen remain.
  ASSERT_EQ(names.size(), 15u);  // everything up to and including RankDataModule
  EXPECT_EQ(names.back(), "RankDataModule");
  EXPECT_EQ(registry.GetDataModule<SegmentDataModule>(), nullptr);
}

// Before, an emptied level table booted a game whose every level start did
// nothing, and a flipped top bit of its row count read as no rows at all.
TEST_F(RegistryTest, ATableFileWithoutRowsStopsTheRegistrationBeforeAnyModule) {
  // The count is a big-endian signed 32-bit number. Two bytes are too few to hold it; 0x80000068
  // is negative, though without its top bit it would be 104; four zero bytes are a readable count
  // of zero.
  const std::pair<const char*, Bytes> cases[] = {
      {"the file is missing or cut short", Bytes{}},
      {"the file is missing or cut short", Bytes{0, 0}},
      {"the row count is damaged", Bytes{0x80, 0, 0, 0x68, 0, 0}},
      {"the table has no rows", Bytes{0, 0, 0, 0}},
  };
  for (const auto& [message, bytes] : cases) {
    SCOPED_TRACE(message);
    // TearDown runs once per test, not per case, so the shared state is reset here; a leftover
    // finished flag would end the frame loop at once.
    registry.ClearAll();
    registry.dicData.clear();
    failure.clear();
    finished = false;
    FakeTableSource tables;
    DataModuleManger::ByteSource inner = tables.Source();
    platform::RoutineRunner runner;
    runner.Start(Register([&, bytes = bytes](const std::string& address) {
      // Only the level table is swapped, with a promise already settled; the other addresses go to
      // the fake source and wait for SettlePending.
      if (address.ends_with("/Level_Item.bytes")) {
        platform::Promise<Bytes> promise;
        promise.SetValue(bytes);
        return promise.GetFuture();
      }
      return inner(address);
    }));
    for (int frame = 1; frame < 100 && !finished; ++frame) {
      tables.SettlePending();
      runner.Update(frame, frame);
    }
    ASSERT_TRUE(finished);
    EXPECT_EQ(failure, std::string("Level_Item: ") + message);
    EXPECT_TRUE(registry.dmDic.empty());
  }
}

TEST_F(RegistryTest, AFailedLoadEndsTheRoutineAndAnEmptyOneLeavesAnEmptyTable) {
  platform::RoutineRunner runner;
  int served = 0;
  runner.Start(Register([&](const std::string&) {
    platform::Promise<Bytes> promise;
    // The first two loads succeed with no bytes and the third throws. Reaching the third shows
    // that empty bytes do not stop the loading itself.
    if (++served == 3)
      promise.SetException(std::make_exception_ptr(std::runtime_error("disk gone")));
    else
      promise.SetValue(Bytes{});
    return promise.GetFuture();
  }));
  // One update is enough because each promise is settled before its future is returned.
  runner.Update(1, 1);
  ASSERT_TRUE(finished);
  EXPECT_EQ(failure, "disk gone");
  // No further table is requested after the failed one.
  EXPECT_EQ(served, 3);
  EXPECT_TRUE(registry.dmDic.empty());
  EXPECT_EQ(registry.GetTextAssetData("Item_Item"), nullptr);  // cached without bytes
}

// Counts the registry's calls to its hooks. ClassName and GetName give the same text, so lookup by
// type and registration by name meet on one entry.
class CountingModule : public IDataModuleBase {
 public:
  static constexpr std::string_view ClassName = "CountingModule";
  std::string GetName() const override { return std::string(ClassName); }
  void OnRegister() override { ++registered; }
  void OnUnregister() override { ++unregistered; }
  int registered = 0;
  int unregistered = 0;
};

TEST_F(RegistryTest, RegisterReplacesAModuleOfTheSameNameAndUnregisterIgnoresStrangers) {
  auto first = std::make_shared<CountingModule>();
  auto second = std::make_shared<CountingModule>();
  registry.Register(first);
  registry.Register(second);
  // The replaced module is told it is leaving, and the map still holds a single entry under the
  // shared name.
  EXPECT_EQ(first->unregistered, 1);
  EXPECT_EQ(second->registered, 1);
  EXPECT_EQ(registry.dmDic.size(), 1u);
  EXPECT_EQ(registry.GetDataModule<CountingModule>(), second);

  // A module without rows, never registered, whose name is absent from the map; the call must
  // leave the registered one untouched.
  registry.Unregister(RankDataModule(RankDataModule::Rows{}));
  EXPECT_EQ(registry.dmDic.size(), 1u);
  EXPECT_EQ(second->unregistered, 0);

  registry.ClearAll();
  EXPECT_EQ(second->unregistered, 1);
  EXPECT_TRUE(registry.dmDic.empty());
}

// The build lints the sheets; the files the game reads are checked again by
// the same rules at boot. One item id changed (a flipped bit) made the sign-in's
// first day pay nothing, without a word.
TEST_F(RegistryTest, TheLintsTableRulesRefuseLoadedTablesThatDoNotHoldTogether) {
  const char* binary = std::getenv("GAME_BINARY_DIR");
  ASSERT_NE(binary, nullptr);
  const std::filesystem::path folder = std::filesystem::path(binary) / "assets/Assets/ResourcesTemp/Pack/ExcelData";
  // The cache is filled directly, without RegisterDataModule, so that the reference check can run
  // on its own.
  for (const tables::TableSchema& schema : tables::AllTableSchemas()) {
    std::ifstream in(folder / (std::string(schema.name) + ".bytes"), std::ios::binary);
    ASSERT_TRUE(in) << schema.name;
    registry.dicData[std::string(schema.name)] =
        std::make_shared<const DataModuleManger::Bytes>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // This baseline shows that the error expected further down comes from the one changed cell.
  EXPECT_NO_THROW(registry.CheckReferences()) << "the game's own tables hold together";

  const tables::TableSchema& sign = *tables::FindTableSchema("Sign_Item");
  tables::DecodedTable decoded = tables::TableDecoder::Decode(sign, *registry.dicData.at("Sign_Item"));
  ASSERT_TRUE(decoded.ok());
  tables::TableWriter writer(sign);
  // The cached bytes are const, so the table is decoded and written again row by row. Only the
  // first decoded row changes, the one the message below calls row 2.
  for (size_t i = 0; i < decoded.table.rows.size(); ++i) {
    std::vector<tables::FieldValue> values = decoded.table.rows[i].values;
    if (i == 0) {
      // The column is found by name, so the test does not depend on its position.
      for (size_t f = 0; f < sign.fields.size(); ++f)
        if (sign.fields[f].name == "RewardType") values[f] = std::int64_t{9};
    }
    std::string error;
    ASSERT_TRUE(writer.AddRow(values, error)) << error;
  }
  registry.dicData["Sign_Item"] = std::make_shared<const DataModuleManger::Bytes>(writer.Bytes());
  // Capturing starts before the check so that the error it logs is caught as well as the one it
  // throws.
  platform::LogCapture log;
  try {
    registry.CheckReferences();
    // Reached only when the check lets the broken reference through.
    ADD_FAILURE() << "a sign-in day paying an item that does not exist was accepted";
  } catch (const TableDataError& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr("Sign_Item row 2 field RewardType: item 9 has no Item_Item row"));
  }
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "item 9 has no Item_Item row"));
}

}  // namespace

/*
 * Exercises the table compiler from three sides: in-memory compile and dump, whole files and
 * folders, and the tablec program run through a shell. Compile and Dump wrap the in-memory calls
 * and fail the current test on a reported error, so most round trips need just a byte comparison:
 * CSV to bytes, bytes to CSV, and back again. Tests that expect failure call DumpBytes,
 * CompileFile or CompileDir directly and compare the start of the message. File tests each work in
 * their own ScratchDir, so they share no state.
 */
#include "TableCompiler.h"

#include "GameTableReader.h"
#include "ScratchDir.h"

#include "platform/core/Log.h"

#include "tables/schema/TableCsv.h"
#include "tables/schema/TableFiles.h"
#include "tables/schema/TableSchemas.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tablec {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Binary mode keeps the "\r\n" and byte-order marks of a test sheet as written. The stream is a
// temporary, closed at the end of the statement, so the text is on disk before the next call reads
// the file. The parent folder must already exist.
void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A failed read marks the test as failed but still returns, so the caller goes on with whatever
// text was filled in.
std::string ReadText(const fs::path& path) {
  std::string text, error;
  EXPECT_TRUE(tables::ReadWholeFile(path, text, error)) << error;
  return text;
}

// The schema pointer is dereferenced at once, so the table name must be a known one. A failed
// compile returns empty Bytes, which is why callers assert that the result is not empty. Here and
// below, errors.front() is evaluated just when the expectation fails, so an empty list is not
// read.
Bytes Compile(const std::string& table, const std::string& csv) {
  std::vector<std::string> errors;
  auto bytes = CompileText(*tables::FindTableSchema(table), csv, table + ".csv", errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  return bytes.value_or(Bytes{});
}

// Stricter than a successful dump: a warning fails the test as well, so damaged tables have to go
// through DumpBytes directly.
std::string Dump(const std::string& table, const Bytes& bytes) {
  std::string csv;
  const Outcome outcome = DumpBytes(*tables::FindTableSchema(table), bytes, table + ".bytes", csv);
  EXPECT_TRUE(outcome.ok()) << outcome.errors.front();
  EXPECT_TRUE(outcome.warnings.empty()) << outcome.warnings.front();
  return csv;
}

// The dumped text is not compared with the input sheet, since two spellings of a value may give
// the same bytes. What must hold is that compiling the dump restores the bytes, and that dumping
// those gives the same text again.
TEST(TableCompilerTest, DumpThenCompileGivesBackTheSameBytes) {
  struct Case {
    const char* table;
    std::string csv;
  };
  // Each sheet holds values at an edge of its format: both 32-bit integer limits, negative zero,
  // the largest finite float and one near the smallest, commas, doubled quotes and a line break
  // inside quotes, a byte-order mark with "\r\n" rows, and a sheet with a header but no rows.
  const Case cases[] = {
      {"Range_Item", "ID,Min,Max\n1,-2147483648,2147483647\n-1,0,-7\n"},
      {"Shop_Item",
       "ID,ItemId,ItemNum,ItemPosition,ItemSell,OriginalPrice,ItemDes,ImageGroup,HotText,BuyTotal,"
       "PurchaseType,"
       "PurchaseID\n"
       "1,1,100,1,0.1,99.99,金币 x100,1,,0,1,gold_100\n"
       "2,3,5,2,-0,3.4028235e38,\"tip, five\",2,热卖,-1,0,\n"
       "3,3,5,2,1e-7,1e-45,\"say \"\"hi\"\"\",2,,5,0,\n"},
      {"Opera_Item",
       "\xEF\xBB\xBFID,OperaType,BackUse,DialogPosition,PersonPosition,PersonImage,PersonAnim,DialogDes,"
       "PersonName\r\n"
       "1,2,,0,1,head,,\"第一行\r\n第二行\",助手\r\n"
       "2,1,,0,0,,,\"\",\r\n"},
      {"Sign_Item", "ID,Name,RewardType,RewardValue,RewardIcon\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const Bytes first = Compile(c.table, c.csv);
    // The sheet without rows passes this too, because a table begins with a 4-byte row count.
    ASSERT_FALSE(first.empty());
    const std::string dumped = Dump(c.table, first);
    EXPECT_EQ(Compile(c.table, dumped), first);
    EXPECT_EQ(Dump(c.table, Compile(c.table, dumped)), dumped) << "a dump is stable";
  }
}

TEST(TableCompilerTest, EveryContentTableRoundTripsThroughTheGameReader) {
  const fs::path sheets = GAME_CONTENT_TABLES;
  int tables = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(sheets)) {
    // Other files in the folder are passed over and not counted, which keeps the total at the end
    // comparable with the number of schemas.
    if (entry.path().extension() != ".csv") continue;
    const std::string table = entry.path().stem().string();
    SCOPED_TRACE(table);
    ++tables;
    const Bytes first = Compile(table, ReadText(entry.path()));
    ASSERT_FALSE(first.empty());
    // Made before Dump so that lines logged while the bytes are read land in it. It lives for one
    // pass of the loop, so each table starts with an empty capture.
    platform::LogCapture reader;
    const std::string dumped = Dump(table, first);
    EXPECT_TRUE(reader.Lines().empty()) << reader.Lines().front().text;
    EXPECT_EQ(Compile(table, dumped), first);
  }
  // Every table the game reads has a writer, and every content sheet was tried.
  EXPECT_EQ(TablesWithWriters().size(), tables::AllTableSchemas().size());
  // File names in one folder are distinct and each sheet's stem named a known schema above, so
  // equal counts mean that no schema lacks a sheet.
  EXPECT_EQ(tables, static_cast<int>(tables::AllTableSchemas().size()));
}

// A table cut short is refused by the game's reader, which keeps none of its
// rows; the dump says so and shows none.
TEST(TableCompilerTest, DamagedTableDumpsWhatTheGamesReaderKeeps) {
  const tables::TableSchema& range = *tables::FindTableSchema("Range_Item");
  const Bytes good = Compile("Range_Item", "ID,Min,Max\n1,2,3\n2,4,6\n");
  // Two rows of 14 bytes after the 4-byte count make 32 bytes. Dropping 3 leaves 29, so the last
  // 4-byte read, at offset 28, finds a single byte. That is the offset the expected message names.
  const Bytes truncated(good.begin(), good.end() - 3);
  Bytes trailing = good;
  trailing.push_back(0);
  Bytes badText = Compile("PreLoad_LevelInfo", "ID,ViewName\n1,UIMainView\n");
  // The last byte belongs to the text of ViewName, and 0xFF occurs in no valid UTF-8. The row
  // itself survives: the expected dump keeps its ID and shows an empty name.
  badText.back() = 0xFF;
  struct Case {
    const char* name;
    const tables::TableSchema& schema;
    Bytes bytes;
    std::string csv;
    bool ok;
    std::string message;  // in the first error, or else the first warning
    std::string readerLine;
  };
  // A refused table still dumps its header line, but one too short to hold a row count dumps
  // nothing at all. Extra bytes and bad text leave the outcome ok and are reported as warnings.
  const Case cases[] = {
      {"truncated", range, truncated, "ID,Min,Max\n", false,
       "the game's reader refuses the table: Range_Item: read of 4 bytes at offset 28 is outside the table's", ""},
      {"trailing", range, trailing, "ID,Min,Max\n1,2,3\n2,4,6\n", true,
       "1 bytes after the last row, which the game ignores", ""},
      {"no count", range, {0, 0}, "", false, "a table needs 4 bytes for its row count, it has 2", ""},
      {"bad text", *tables::FindTableSchema("PreLoad_LevelInfo"), badText, "ID,ViewName\n1,\n", true,
       "the game's reader logged 1 lines", "invalid UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::LogCapture reader;
    std::string csv;
    const Outcome outcome = DumpBytes(c.schema, c.bytes, "T.bytes", csv);
    EXPECT_EQ(outcome.ok(), c.ok);
    const std::vector<std::string>& lines = c.ok ? outcome.warnings : outcome.errors;
    ASSERT_FALSE(lines.empty());
    // rfind with position 0 can match just at the start, so this is a prefix test: the message may
    // go on after the expected part.
    EXPECT_EQ(lines.front().rfind("T.bytes: " + c.message, 0), 0u) << lines.front();
    EXPECT_EQ(csv, c.csv);
    if (!c.readerLine.empty()) {
      EXPECT_TRUE(reader.Contains(c.readerLine));
    }
  }
}

TEST(TableCompilerTest, ErrorsNameFileRowAndColumnAndLeaveNoOutput) {
  const std::string rangeHeader = "ID,Min,Max\n";
  struct Case {
    const char* file;
    std::string csv;
    const char* message;  // after "<dir>/<file>: "
  };
  // Rows and columns count from 1 and the header is row 1, so the first data row is reported as
  // row 2. The limits are passed by one: 4294967296 is 2^32, and the long string has 32766 bytes
  // where 32765 are allowed.
  const Case cases[] = {
      {"Range_Item.csv", "ID,Low,Max\n1,2,3\n", "row 1, column 2 (Min): expected header 'Min', found 'Low'"},
      {"Range_Item.csv", "ID,Min\n", "row 1, column 3 (Max): header is missing 'Max'"},
      {"Range_Item.csv", "ID,Min,Max,Extra\n", "row 1, column 4: unexpected header 'Extra'"},
      {"Range_Item.csv", "", "row 1: the sheet is empty"},
      {"Range_Item.csv", rangeHeader + "1,2,3\n2,two,3\n", "row 3, column 2 (Min): 'two' is not an integer"},
      {"Range_Item.csv", rangeHeader + "1,2,4294967296\n",
       "row 2, column 3 (Max): 4294967296 is out of range"},
      {"Range_Item.csv", rangeHeader + "1,2\n", "row 2, column 3 (Max): row has 2 cells, the table has 3"},
      {"Range_Item.csv", rangeHeader + "1,2,3,4\n", "row 2, column 4: row has 4 cells"},
      {"Range_Item.csv", rangeHeader + "1,2,\"3\n", "row 2, column 3 (Max): a quoted field is not closed"},
      {"Shop_ShopImage.csv",
       "ID,ShopItemIcon,OriginalPriceBg,BackGround\n1,a," + std::string(32766, 'x') + ",c\n",
       "row 2, column 3 (OriginalPriceBg): string of 32766 bytes is over the 32765-byte limit"},
      {"Segment_Item.csv", "ID,ScoreMin,ScoreMax,Segment,Name,Icon\n1,0,1.5,1,青铜,icon\n",
       "row 2, column 3 (ScoreMax): '1.5' is not an integer"},
      {"Chapter_Item.csv", "ID\n1\n", "unknown table 'Chapter_Item'"},
  };
  const std::string floatCase =
      "ID,ItemId,ItemNum,ItemPosition,ItemSell,OriginalPrice,ItemDes,ImageGroup,"
      "HotText,BuyTotal,PurchaseType,PurchaseID\n1,1,1,1,6.x,6,,1,,0,0,\n";
  ScratchDir dir;
  // Copied into a vector so that the case whose sheet is built separately can join the others.
  std::vector<Case> all(std::begin(cases), std::end(cases));
  all.push_back({"Shop_Item.csv", floatCase, "row 2, column 5 (ItemSell): '6.x' is not a number"});
  for (const Case& c : all) {
    SCOPED_TRACE(c.message);
    const fs::path csv = dir.path() / c.file;
    const fs::path out = dir.path() / "out.bytes";
    WriteText(csv, c.csv);
    // An output is put there first, so the checks below prove that a failed compile removes an
    // older result and does not merely skip writing. Otherwise a stale table could pass for the
    // output of the broken sheet.
    WriteText(out, "stale output of an earlier run");
    const Outcome outcome = CompileFile(csv, out);
    ASSERT_FALSE(outcome.ok());
    const std::string expected = csv.string() + ": " + c.message;
    EXPECT_EQ(outcome.errors.front().substr(0, expected.size()), expected);
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(dir.path() / "out.bytes.partial"));
  }
}

TEST(TableCompilerTest, CompileDirRebuildsOnlyChangedSheets) {
  ScratchDir dir;
  const fs::path in = dir.path() / "tables";
  const fs::path out = dir.path() / "out" / "ExcelData";
  // Just the input folder is made here. The output folder and its parent are left for CompileDir
  // to create.
  fs::create_directories(in);
  WriteText(in / "Range_Item.csv", "ID,Min,Max\n1,2,3\n");
  WriteText(in / "PreLoad_LevelInfo.csv", "ID,ViewName\n1,UIMainView\n");

  Outcome first = CompileDir(in, out, false);
  ASSERT_TRUE(first.ok()) << first.errors.front();
  EXPECT_EQ(first.notes.front().substr(0, 26), "tablec: 2 of 2 tables comp");
  // The 4-byte row count and one 14-byte row; the second row added below brings the file to 32
  // bytes.
  EXPECT_EQ(ReadText(out / "Range_Item.bytes").size(), 4u + 14u);

  // Nothing was saved since the first run, so neither sheet is compiled.
  EXPECT_EQ(CompileDir(in, out, false).notes.front().substr(0, 14), "tablec: 0 of 2");

  // A sheet saved after its output was written is compiled again.
  WriteText(in / "Range_Item.csv", "ID,Min,Max\n1,2,3\n2,4,6\n");
  // Set by hand because two writes in quick succession can get the same file time, and the sheet
  // would then not look newer than its output.
  fs::last_write_time(in / "Range_Item.csv",
                      fs::last_write_time(out / "Range_Item.bytes") + std::chrono::seconds(1));
  EXPECT_EQ(CompileDir(in, out, false).notes.front().substr(0, 14), "tablec: 1 of 2");
  EXPECT_EQ(ReadText(out / "Range_Item.bytes").size(), 4u + 28u);
  // With true as the last argument both sheets are compiled although neither has changed.
  EXPECT_EQ(CompileDir(in, out, true).notes.front().substr(0, 14), "tablec: 2 of 2");

  // A broken or unknown sheet fails the run but does not stop the others.
  WriteText(in / "Rank_Itm.csv", "id\n");
  WriteText(in / "Level_Item.csv", "ID,PrefabItemId,SpecialIcon,Time,Difficulty\n1,1,,60,2\n");
  // Exactly one error is expected although four sheets are present, and the new Level_Item sheet
  // must still produce its output in the same run.
  const Outcome broken = CompileDir(in, out, false);
  ASSERT_EQ(broken.errors.size(), 1u);
  EXPECT_NE(broken.errors.front().find("unknown table 'Rank_Itm'"), std::string::npos);
  EXPECT_TRUE(fs::exists(out / "Level_Item.bytes"));
}

// The command goes through the shell, so redirections work and paths need quotes. system() returns
// a wait status, not the exit code, hence the decoding. A process that did not exit normally gives
// -1, which matches no code the tests expect.
int RunCommand(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TableCompilerTest, ProgramCompilesDumpsAndFails) {
  const char* binaryDir = std::getenv("GAME_BINARY_DIR");
  const char* sourceDir = std::getenv("GAME_SOURCE_DIR");
  if (binaryDir == nullptr || sourceDir == nullptr) {
    GTEST_SKIP() << "run through ctest, which sets GAME_BINARY_DIR and GAME_SOURCE_DIR";
  }
  const std::string tablec = std::string(binaryDir) + "/bin/tablec";
  const fs::path fixture = fs::path(sourceDir) / "tests/fixtures/tables/Opera_Item.csv";
  ScratchDir dir;
  // The compiler takes the table from the file's name, so the three files keep the name Opera_Item
  // and sit in separate folders instead of getting distinct names.
  const fs::path bytes = dir.path() / "Opera_Item.bytes";
  const fs::path dumped = dir.path() / "dump" / "Opera_Item.csv";
  const fs::path again = dir.path() / "again" / "Opera_Item.bytes";
  // The shell opens the target of a redirection before it starts the program, so the folder for
  // the dump has to exist by then.
  fs::create_directories(dumped.parent_path());
  fs::create_directories(again.parent_path());

  ASSERT_EQ(RunCommand(tablec + " compile '" + fixture.string() + "' '" + bytes.string() + "'"), 0);
  ASSERT_EQ(RunCommand(tablec + " dump '" + bytes.string() + "' > '" + dumped.string() + "'"), 0);
  // Quotes inside a field are doubled: the three in a row at the end are one escaped quote and the
  // closing one. The full-width quotes are ordinary text and stay single.
  EXPECT_NE(ReadText(dumped).find("\"“又是你，{PName}？”老探长放下茶杯，\"\"坐吧。\"\"\",老探长\n"),
            std::string::npos);
  ASSERT_EQ(RunCommand(tablec + " compile '" + dumped.string() + "' '" + again.string() + "'"), 0);
  EXPECT_EQ(ReadText(again), ReadText(bytes));

  const fs::path broken = dir.path() / "Level_Item.csv";
  const fs::path errors = dir.path() / "errors.txt";
  // The header stops after two columns, so the third, SpecialIcon, is the first one missed.
  WriteText(broken, "ID,PrefabItemId\n");
  EXPECT_EQ(RunCommand(tablec + " compile '" + broken.string() + "' '" + (dir.path() / "L.bytes").string() +
                       "' 2> '" + errors.string() + "'"),
            1);
  EXPECT_NE(ReadText(errors).find("column 3 (SpecialIcon): header is missing 'SpecialIcon'"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(dir.path() / "L.bytes"));
}

}  // namespace
}  // namespace tablec

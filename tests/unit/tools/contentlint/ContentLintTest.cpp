/*
 * Writes small CSV sheets into a scratch folder, runs the content checks over them and compares
 * the findings. Every case starts from the passing set of ValidContent and changes one sheet, so
 * the expected finding can be traced to that change. The first two tests call RunContentLint
 * directly. The last one starts the built program as a separate process and looks at its exit code
 * and its error output.
 */
#include "ContentLint.h"
#include "LintChecks.h"

#include "LintFixture.h"
#include "tablec/ScratchDir.h"

#include "tables/schema/TableSchemas.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace contentlint {
namespace {

namespace fs = std::filesystem;

// The baseline of the cases below: if the unbroken set had findings of its own, a case could pass
// because of one of them instead of the row it breaks.
TEST(ContentLintTest, ValidContentPasses) {
  ScratchDir dir;
  WriteSheets(dir.path(), ValidContent());
  const std::vector<Finding> findings = RunContentLint(dir.path(), {});
  EXPECT_TRUE(findings.empty()) << Describe(findings);
}

// Rows are counted as lines of the sheet, with the header as row 1, so the first data row is
// reported as row 2. Row 0 with an empty field stands for the table as a whole, as with a missing
// sheet or too few rows.
TEST(ContentLintTest, EachRuleNamesTableRowAndField) {
  struct Case {
    const char* table;  // the sheet to replace; "" to add none
    // A leading "!" marks text that replaces the whole sheet, header included. An empty string
    // leaves the header alone, which is how the not-empty cases get a table without rows.
    std::string rows;   // its rows after the header (nullptr-like "-" removes the sheet)
    const char* check;
    // The first member, the check's name, stays empty here, because the comparison takes it from
    // the `check` field above.
    Finding expected;  // table, row, field exact; message is a fragment
  };
  // Several cases sit right on a limit. A robot range of 0 to 100 leaves index 100 uncovered, so
  // the upper end is exclusive. A last season at 1924991999 is one second before 2031 in UTC and
  // fails, while the 1924992000 of the valid set passes. Sixteen windows in 150 s come to 9 whole
  // seconds each, where the valid fifteen get 10.
  const Case cases[] = {
      {"Level_Item", "-", "table-files", {"", "Level_Item", 0, "", "no sheet "}},
      {"Range_Item",
       "!ID,Min,Maximum\n",
       "table-files",
       {"", "Range_Item", 1, "Max", "column 3: expected header 'Max', found 'Maximum'"}},
      {"Level_Item",
       "1,1,,x,2\n2,2,,90,3\n",
       "table-files",
       {"", "Level_Item", 2, "Time", "'x' is not an integer"}},
      {"Level_Item",
       "1,1,,60,2\n1,2,,90,3\n2,2,,90,3\n",
       "unique-keys",
       {"", "Level_Item", 3, "ID", "key 1 repeats row 2"}},
      {"Package_Item",
       "1,\"2,3\",\"4\"\n",
       "value-forms",
       {"", "Package_Item", 2, "PackageNum", "1 values for the 2 keys in PackageID"}},
      {"RobotBehaver_Item",
       "1,1,\"1,0,one\"\n",
       "value-forms",
       {"", "RobotBehaver_Item", 2, "behavior", "'one' in the comma list '1,0,one' is not an integer"}},
      {"RewardPool_Item",
       "1,\"1,100;2\"\n",
       "value-forms",
       {"", "RewardPool_Item", 2, "Reward", "the pair '2' in '1,100;2'"}},
      {"CompetitionSeason_Item",
       "1,soon\n2,1924992000\n",
       "value-forms",
       {"", "CompetitionSeason_Item", 2, "Time", "'soon' is not a decimal integer"}},
      {"Chapters_Item",
       "1,雾港,案,\"101,,103\",icon,2,,,\n",
       "chapter-games",
       {"", "Chapters_Item", 2, "ChapterContent", "103 has no ChapterGame_Item row"}},
      {"ChapterGame_Item",
       "101,,0,0,0,0,,0,0,0,0,1,5,,\n102,,0,0,0,0,,0,0,0,0,9,5,,\n",
       "chapter-levels",
       {"", "ChapterGame_Item", 3, "ChapteLevelID", "9 has no Level_Item row"}},
      {"Rank_Item",
       Rows(98, [](int i) { return std::to_string(i) + ",a,b,0,1"; }),
       "rank-entries",
       {"", "Rank_Item", 0, "", "has 98 rows"}},
      {"MatchRobot_Item",
       "1,0,100,\"1,2,3\",\"1,1,1\"\n",
       "match-robots",
       {"", "MatchRobot_Item", 0, "", "no row covers player index 100"}},
      {"MatchRobot_Item",
       "1,0,100,\"1,2,3\",\"1,1,1\"\n2,100,200,\"1,2\",\"1,1\"\n",
       "match-robots",
       {"", "MatchRobot_Item", 3, "RobotID", "lists 2 robot levels"}},
      {"MatchRobot_Item",
       "1,0,1000,\"1,2,3\",\"5,3\"\n",
       "match-robots",
       {"", "MatchRobot_Item", 2, "RobotWeight", "2 weights for 3 robot levels"}},
      {"MatchRobot_Item",
       "1,0,1000,\"1,2,4\",\"5,3,2\"\n",
       "match-robots",
       {"", "MatchRobot_Item", 2, "RobotID", "robot level 4 has 0 Robot_Item rows"}},
      {"Segment_Item", "", "not-empty", {"", "Segment_Item", 0, "", "has no rows"}},
      {"MatchLevel_Item", "", "not-empty", {"", "MatchLevel_Item", 0, "", "has no rows"}},
      {"CompetitionSeason_Item",
       "1,1782864000\n2,1924991999\n",
       "seasons",
       {"", "CompetitionSeason_Item", 0, "", "the last season ends on 2030-12-31 (row 3)"}},
      {"CompetitionSeason_Item",
       "1,1924992000\n2,1782864000\n",
       "seasons",
       {"", "CompetitionSeason_Item", 3, "Time", "not after the season of row 2"}},
      {"RankReward_Item",
       "1,1,\"1,100;2,3;1,5\"\n",
       "rank-rewards",
       {"", "RankReward_Item", 2, "Reward", "item 1 appears twice"}},
      {"Sign_Item",
       Rows(7, [](int i) { return std::to_string(i == 4 ? 8 : i) + ",d,1,1,"; }),
       "sign-days",
       {"", "Sign_Item", 5, "ID", "day 4 belongs here, found id 8"}},
      {"Sign_Item",
       Rows(6, [](int i) { return std::to_string(i) + ",d,1,1,"; }),
       "sign-days",
       {"", "Sign_Item", 0, "", "has 6 rows"}},
      {"SearchLevel_Item",
       "1,1,a,1,1,1,1,,60,1,s\n1,3,b,1,1,1,1,,60,1,s\n",
       "search-levels",
       {"", "SearchLevel_Item", 3, "Difficult", "chapter 1 goes on to level 3 without level 2"}},
      {"SearchLevel_Item",
       "1,1,a,1,1,1,1,,60,1,s\n1,1,b,1,1,1,1,,60,1,s\n",
       "search-levels",
       {"", "SearchLevel_Item", 3, "Difficult", "chapter 1 already has difficulty level 1 in row 2"}},
      {"RobotBehaver_Item",
       "1,1,\"0,1,0,0,1,0,0,0,1,0,0,0,1,0,0\"\n2,1,\"1,0,0,0,1,0,0,0,1,0,0,0,1,0,0,1\"\n",
       "robot-timetables",
       {"", "RobotBehaver_Item", 3, "behavior", "16 windows in the shortest round of 150 s are 9 s each"}},
      {"RobotBehaver_Item",
       "1,2,\"\"\n",
       "robot-timetables",
       {"", "RobotBehaver_Item", 2, "behavior", "the timetable has no windows"}},
      {"Sign_Item",
       "1,第1天,1,100,\n2,第2天,1,100,\n3,第3天,9,100,\n4,第4天,1,100,\n5,第5天,1,100,\n6,第6天,1,100,\n"
       "7,第7天,1,100,\n",
       "item-ids",
       {"", "Sign_Item", 4, "RewardType", "item 9 has no Item_Item row"}},
      {"Chapters_Item",
       "1,雾港疑云,码头的案子,\"101,102\",chapter_1,2,\"1,7\",\"100,5\",\n",
       "item-ids",
       {"", "Chapters_Item", 2, "ChapterRewardID", "item 7 has no Item_Item row"}},
      {"RewardPool_Item", "1,\"1,100;8,50;\"\n", "item-ids", {"", "RewardPool_Item", 2, "Reward", "item 8"}},
      {"Chapter_Item", "!ID\n", "table-files", {"", "Chapter_Item", 0, "", "is not a table of the game"}},
  };
  // One folder serves all cases: WriteSheets empties it first, so no sheet of an earlier case is
  // left for the next.
  ScratchDir dir;
  for (const Case& c : cases) {
    // Several cases share a table, so the message fragment is added to tell them apart in a
    // failure.
    SCOPED_TRACE(std::string(c.table) + ": " + c.expected.message);
    Sheets sheets = ValidContent();
    // The two markers are tested before the plain case, since otherwise "-" or "!" would be
    // written into the sheet as a row.
    if (c.rows == "-") {
      sheets.erase(c.table);
    } else if (c.rows.starts_with("!")) {
      // Chapter_Item needs this branch: it is no table of the game, so Header has no schema to
      // build its first line from.
      sheets[c.table] = c.rows.substr(1);  // a sheet with its own header
    } else {
      sheets[c.table] = Header(c.table) + c.rows;
    }
    WriteSheets(dir.path(), sheets);
    const std::vector<Finding> findings = RunContentLint(dir.path(), {});
    // One broken row may set off other checks as well, so the expected finding only has to be
    // among the results. Check, table, row and field must match exactly; the message needs only to
    // contain the fragment, which leaves its remaining wording free to change.
    const bool found = std::any_of(findings.begin(), findings.end(), [&](const Finding& f) {
      return f.check == c.check && f.table == c.expected.table && f.row == c.expected.row &&
             f.field == c.expected.field && f.message.find(c.expected.message) != std::string::npos;
    });
    EXPECT_TRUE(found) << "findings:\n" << Describe(findings);
  }
}

// Covers what the direct calls cannot: the arguments, the exit code and the text printed for a
// person to read.
TEST(ContentLintTest, ProgramFailsWithTheFindings) {
  const char* binaryDir = std::getenv("GAME_BINARY_DIR");
  if (binaryDir == nullptr) {
    // Without the variable the program cannot be located, so a run by hand is skipped instead of
    // failing.
    GTEST_SKIP() << "run through ctest, which sets GAME_BINARY_DIR";
  }
  ScratchDir dir;
  Sheets sheets = ValidContent();
  sheets["Rank_Item"] = Header("Rank_Item");
  // The sheets go in a subfolder because WriteSheets deletes its target folder whole; errors.txt
  // and the second argument use the folder above it.
  WriteSheets(dir.path() / "tables", sheets);
  const fs::path errors = dir.path() / "errors.txt";
  // The paths are in single quotes so that the shell keeps one with spaces as a single argument.
  // Only the error stream is redirected, as the findings are expected there.
  const std::string command = std::string(binaryDir) + "/bin/contentlint '" +
                              (dir.path() / "tables").string() + "' '" + dir.path().string() + "' 2> '" +
                              errors.string() + "'";
  const int status = std::system(command.c_str());
  // The exit code has a meaning only if the process ended by itself, so a crash by signal stops
  // the test here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream in(errors);
  std::string first;
  std::getline(in, first);
  // The line is compared whole, so this finding has to be printed first, and one about a whole
  // table shows neither row nor field.
  EXPECT_EQ(first, "Rank_Item: has 0 rows; the ranking of 100 places needs at least 99");
}

}  // namespace
}  // namespace contentlint

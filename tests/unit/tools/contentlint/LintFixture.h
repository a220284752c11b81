// The smallest table set that passes every table check, and helpers to write and read it back.
#pragma once

#include "ContentLint.h"

#include "tables/schema/TableSchemas.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace contentlint {

namespace fs = std::filesystem;
using Sheets = std::map<std::string, std::string>;  // table name -> CSV text

// Takes the column names from the schema in their declared order, so the fixtures follow a renamed
// column by themselves. The table must have a schema, because the result of the lookup is
// dereferenced at once.
inline std::string Header(const std::string& table) {
  std::string header;
  for (const tables::FieldSchema& field : tables::FindTableSchema(table)->fields) {
    header += (header.empty() ? "" : ",") + std::string(field.name);
  }
  return header + "\n";
}

// Numbers the rows from 1, not 0, so the index can be used directly as an ID; a count of 0 gives
// an empty string.
inline std::string Rows(int count, const std::function<std::string(int)>& row) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += row(i) + "\n";
  }
  return text;
}

// The smallest content that passes every check; each case below breaks one thing.
inline Sheets ValidContent() {
  Sheets sheets;
  // Each table first gets a sheet with only its header, so none counts as missing; the lines below
  // then append rows to those that need them.
  for (const tables::TableSchema& schema : tables::AllTableSchemas()) {
    sheets[std::string(schema.name)] = Header(std::string(schema.name));
  }
  // The IDs have to agree across sheets: 101 and 102 are rows of ChapterGame_Item, whose levels 1
  // and 2 are rows of Level_Item, and the reward items 1 and 2 are in Item_Item.
  sheets["Chapters_Item"] += "1,雾港疑云,码头的案子,\"101,102\",chapter_1,2,\"1,2\",\"100,5\",\n";
  sheets["ChapterGame_Item"] += "101,\"1,2\",1,1,0,0,3,0,0,0,0,1,5,1,50\n102,,0,0,0,0,,0,0,0,0,2,5,,\n";
  sheets["Level_Item"] += "1,1,,60,2\n2,2,clue_key,90,3\n";
  sheets["LevelPool_Item"] += "7,1\n7,2\n";
  // 99 is the least the ranking accepts; the case with 98 rows fails.
  sheets["Rank_Item"] +=
      Rows(99, [](int i) { return std::to_string(i) + ",侦探" + std::to_string(i) + ",head_1,0,500"; });
  sheets["MatchRobot_Item"] += "1,0,1000,\"1,2,3\",\"5,3,2\"\n";
  // The level is (i - 1) / 3 + 1 in whole numbers, so robots 1 to 3 get level 1, 4 to 6 level 2
  // and 7 to 9 level 3. MatchRobot_Item asks for just these three levels.
  sheets["Robot_Item"] += Rows(9, [](int i) {
    return std::to_string(i) + ",路人" + std::to_string(i) + ",head_2," + std::to_string((i - 1) / 3 + 1) +
           ",1";
  });
  sheets["Segment_Item"] += "1,0,100,1,青铜,seg_1\n";
  sheets["MatchLevel_Item"] += "1,0,1000,7\n";
  sheets["CompetitionSeason_Item"] += "1,1782864000\n2,1924992000\n";
  sheets["RankReward_Item"] += "1,1,\"1,100;2,3\"\n";
  sheets["RewardPool_Item"] += "1,\"1,100;1,50;\"\n";
  sheets["Sign_Item"] +=
      Rows(7, [](int i) { return std::to_string(i) + ",第" + std::to_string(i) + "天,1,100,"; });
  sheets["RobotBehaver_Item"] += "1,1,\"0,1,0,0,1,0,0,0,1,0,0,0,1,0,0\"\n";  // 15 windows of 10 s
  // The items the sign-in, the chapter and the season reward pay.
  sheets["Item_Item"] += "1,icon_gold,金币,港城的金币,0,0\n2,icon_gold,银币,港城的银币,0,0\n";
  sheets["SearchLevel_Item"] +=
      "1,1,简单,10,100,1,1,\"1,1;2,1\",120,1,search_1\n"
      "1,2,困难,20,200,1,1,\"1,1\",100,1,search_1\n";
  return sheets;
}

// Deletes the folder with everything in it before writing, so it must not hold anything else the
// caller needs. A table absent from the map gets no file.
inline void WriteSheets(const fs::path& dir, const Sheets& sheets) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& [name, text] : sheets) {
    std::ofstream(dir / (name + ".csv"), std::ios::binary) << text;
  }
}

// Puts the name of the check before each finding, for the failure messages of the tests.
inline std::string Describe(const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& finding : findings) {
    text += "  [" + finding.check + "] " + FormatFinding(finding) + "\n";
  }
  return text;
}

}  // namespace contentlint

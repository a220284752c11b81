/*
 * Tests rules that no single cell can show to be broken: ids that must exist in another table, row
 * counts, order of rows, and numbers that only make sense together. Each public check looks up its
 * tables, returns quietly when one it depends on is missing, and adds one finding per broken row,
 * or one for the table as a whole when no row is to blame. List cells go through ParseIntList or
 * ParsePairList first. The helpers in the unnamed namespace hold the steps that need several
 * tables at once: matching ids to keys, counting robots per level and working out the shortest
 * versus round.
 */
#include "LintChecks.h"
#include "ValueLists.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <set>

namespace contentlint {
namespace {

// Matchmaking always asks for the robots of player index 100 and draws one to
// three robots, possibly all of one level.
constexpr std::int64_t kMatchPlayerIndex = 100;
constexpr size_t kMinRobotLevels = 3;
constexpr size_t kMostRobotsOfOneLevel = 3;
// The ranking shows 100 places: the player and at least 99 simulated entries.
constexpr size_t kMinRankEntries = 99;
// Serves both as the least number of Sign_Item rows and as the number of leading rows whose ids
// are compared with their position.
constexpr int kSignDays = 7;
// The seasons must run without a hole until the end of 2030 (UTC seconds of 2031-01-01).
constexpr std::int64_t kSeasonsCoverUntil = 1924992000;
// A versus round plays two find levels; robots spread their timetable over its time.
constexpr size_t kLevelsPerVersusRound = 2;
// Shorter windows bunch a robot's finds together so that it no longer looks like someone playing.
constexpr std::int64_t kMinRobotWindowSeconds = 10;

// Collects the values of whichever column the schema names as key. The schema pointer is followed
// without a test, so a table put together in memory needs one too. Duplicate keys fall together in
// the set, which is enough for asking whether an id exists.
std::set<std::int64_t> KeysOf(const tables::TableData& table) {
  std::set<std::int64_t> keys;
  for (const tables::TableRow& row : table.rows) {
    keys.insert(table.Int(row, table.schema->key));
  }
  return keys;
}

std::string UtcDate(std::int64_t seconds) {
  using namespace std::chrono;
  const sys_seconds time{std::chrono::seconds(seconds)};
  // floor goes down to the start of the day even for times before 1970, where a plain cast would
  // round up towards zero. 1924991999 gives 2030-12-31 and one second more gives 2031-01-01.
  const year_month_day date{floor<days>(time)};
  return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                     static_cast<unsigned>(date.day()));
}

// Every id of a comma-list field must be a key of another table.
void CheckListIdsExist(const LintContext& context, std::string_view tableName, std::string_view field,
                       std::string_view targetName, FindingList& findings) {
  const tables::TableData* table = context.content.Find(tableName);
  const tables::TableData* target = context.content.Find(targetName);
  // Without the target table every id would look unknown and flood the report, so one missing
  // table silences the whole check.
  if (table == nullptr || target == nullptr) {
    return;
  }
  const std::set<std::int64_t> keys = KeysOf(*target);
  for (const tables::TableRow& row : table->rows) {
    // Each id gets its own finding: a list of 4,9,12 against the keys 4 and 12 reports only the 9.
    for (const std::int64_t id : ParseIntList(table->Text(row, field)).values) {
      if (!keys.contains(id)) {
        findings.Add(tableName, row.sourceRow, field, fmt::format("{} has no {} row", id, targetName));
      }
    }
  }
}

// Compares the robot levels of one MatchRobot_Item row with how many Robot_Item rows each level
// has. Level and weight belong together by position in their two lists, so the lists are walked
// with one index.
void CheckRobotsPerLevel(const tables::TableData& matchRobots, const tables::TableRow& row,
                         const tables::TableData& robots, FindingList& findings) {
  const std::vector<std::int64_t> levels = ParseIntList(matchRobots.Text(row, "RobotID")).values;
  const std::vector<std::int64_t> weights = ParseIntList(matchRobots.Text(row, "RobotWeight")).values;
  std::map<std::int64_t, size_t> robotsOfLevel;
  for (const tables::TableRow& robot : robots.rows) {
    ++robotsOfLevel[robots.Int(robot, "RobotLevel")];
  }
  for (size_t i = 0; i < levels.size(); ++i) {
    // A level with no weight is never drawn.
    if (i < weights.size() && weights[i] <= 0) {
      continue;
    }
    // The map gives 0 for a level that no robot has, so an unknown level is reported the same way
    // as one with too few robots.
    const size_t count = robotsOfLevel[levels[i]];
    if (count < kMostRobotsOfOneLevel) {
      findings.Add(
          "MatchRobot_Item", row.sourceRow, "RobotID",
          fmt::format("robot level {} has {} Robot_Item rows; a match can draw up to {} of one level",
                      levels[i], count, kMostRobotsOfOneLevel));
    }
  }
}

// The shortest versus round: the two shortest levels of the pool any MatchLevel_Item row can draw from.
std::optional<std::int64_t> ShortestVersusRound(const ContentSet& content) {
  const tables::TableData* match = content.Find("MatchLevel_Item");
  const tables::TableData* pools = content.Find("LevelPool_Item");
  const tables::TableData* levels = content.Find("Level_Item");
  if (match == nullptr || pools == nullptr || levels == nullptr) return std::nullopt;
  std::map<std::int64_t, std::int64_t> timeOf;
  for (const tables::TableRow& row : levels->rows) timeOf[levels->Int(row, "ID")] = levels->Int(row, "Time");
  std::map<std::int64_t, std::vector<std::int64_t>> poolTimes;
  for (const tables::TableRow& row : pools->rows) {
    auto it = timeOf.find(pools->Int(row, "LevelContain"));
    // A pool entry whose level has no Level_Item row is passed over, since a time of 0 would make
    // the round look far too short.
    if (it != timeOf.end()) poolTimes[pools->Int(row, "LevelPool")].push_back(it->second);
  }
  std::optional<std::int64_t> shortest;
  for (const tables::TableRow& row : match->rows) {
    // A pool that no LevelPool_Item row filled comes back as an empty list here and is skipped
    // below. The reference lets the sort work in place; when two rows share a pool, sorting it
    // again changes nothing.
    std::vector<std::int64_t>& times = poolTimes[match->Int(row, "LevelPool")];
    if (times.empty()) continue;
    std::sort(times.begin(), times.end());
    std::int64_t round = 0;
    // Pool times of 90, 60 and 120 sort to 60, 90, 120 and give a round of 150. A pool with a
    // single level counts just that level's time.
    for (size_t i = 0; i < std::min(times.size(), kLevelsPerVersusRound); ++i) round += times[i];
    shortest = shortest ? std::min(*shortest, round) : round;
  }
  return shortest;
}

}  // namespace

void CheckChapterGames(const LintContext& context, FindingList& findings) {
  CheckListIdsExist(context, "Chapters_Item", "ChapterContent", "ChapterGame_Item", findings);
}

void CheckChapterLevels(const LintContext& context, FindingList& findings) {
  const tables::TableData* games = context.content.Find("ChapterGame_Item");
  const tables::TableData* levels = context.content.Find("Level_Item");
  if (games == nullptr || levels == nullptr) {
    return;
  }
  const std::set<std::int64_t> keys = KeysOf(*levels);
  for (const tables::TableRow& row : games->rows) {
    // This cell holds one id, not a list, so it is read with Int. The column name must be spelt
    // exactly as the schema has it.
    const std::int64_t level = games->Int(row, "ChapteLevelID");
    if (!keys.contains(level)) {
      findings.Add("ChapterGame_Item", row.sourceRow, "ChapteLevelID",
                   fmt::format("{} has no Level_Item row", level));
    }
  }
}

void CheckRankEntries(const LintContext& context, FindingList& findings) {
  const tables::TableData* rank = context.content.Find("Rank_Item");
  // 98 rows are reported and 99 pass. A missing table is left alone, but one that is present with
  // no rows is reported.
  if (rank != nullptr && rank->rows.size() < kMinRankEntries) {
    findings.AddTable("Rank_Item", fmt::format("has {} rows; the ranking of 100 places needs at least {}",
                                               rank->rows.size(), kMinRankEntries));
  }
}

// Picks the row matchmaking would use for kMatchPlayerIndex, then tests only that row: enough
// levels, one weight per level, and enough robots behind each level. Other rows are not looked at,
// even when their range holds the index as well.
void CheckMatchRobots(const LintContext& context, FindingList& findings) {
  const tables::TableData* table = context.content.Find("MatchRobot_Item");
  if (table == nullptr) {
    return;
  }
  // The game takes the first row whose range holds the index.
  const tables::TableRow* chosen = nullptr;
  for (const tables::TableRow& row : table->rows) {
    // The lower end of the range is read from UserIndexMax and is included; the upper end is read
    // from UserIndexMin and is not. A row with 100 and 200 there covers index 100, one with 50 and
    // 100 does not.
    if (table->Int(row, "UserIndexMax") <= kMatchPlayerIndex &&
        kMatchPlayerIndex < table->Int(row, "UserIndexMin")) {
      chosen = &row;
      break;
    }
  }
  if (chosen == nullptr) {
    findings.AddTable("MatchRobot_Item", fmt::format("no row covers player index {} (UserIndexMax <= {} < "
                                                     "UserIndexMin), so matchmaking finds no robots",
                                                     kMatchPlayerIndex, kMatchPlayerIndex));
    // The steps below read through `chosen`, so nothing after this point may run without a row.
    return;
  }
  const size_t levels = ParseIntList(table->Text(*chosen, "RobotID")).values.size();
  const size_t weights = ParseIntList(table->Text(*chosen, "RobotWeight")).values.size();
  if (levels < kMinRobotLevels) {
    findings.Add("MatchRobot_Item", chosen->sourceRow, "RobotID",
                 fmt::format("lists {} robot levels; matchmaking for player index {} needs at least {}",
                             levels, kMatchPlayerIndex, kMinRobotLevels));
  }
  if (weights != levels) {
    findings.Add(
        "MatchRobot_Item", chosen->sourceRow, "RobotWeight",
        fmt::format("{} weights for {} robot levels; the draw needs one weight per level", weights, levels));
  }
  // The robot table is needed only for this last step, so its absence does not stop the findings
  // above.
  if (const tables::TableData* robots = context.content.Find("Robot_Item")) {
    CheckRobotsPerLevel(*table, *chosen, *robots, findings);
  }
}

void CheckNotEmpty(const LintContext& context, FindingList& findings) {
  for (const std::string_view name : {"Segment_Item", "MatchLevel_Item"}) {
    const tables::TableData* table = context.content.Find(name);
    if (table != nullptr && table->rows.empty()) {
      findings.AddTable(name, "has no rows; the game falls back on its last row, so it needs at least one");
    }
  }
}

// Walks the seasons in table order and remembers the latest end seen so far. That one value serves
// both rules: each season must end after it, and at the finish it must reach kSeasonsCoverUntil.
void CheckSeasons(const LintContext& context, FindingList& findings) {
  const tables::TableData* table = context.content.Find("CompetitionSeason_Item");
  if (table == nullptr) {
    return;
  }
  std::int64_t lastEnd = INT64_MIN;
  int lastRow = 0;
  for (const tables::TableRow& row : table->rows) {
    const auto end = ParseInteger(table->Text(row, "Time"), INT64_MIN, INT64_MAX);
    if (!end) {
      continue;  // reported by value-forms
    }
    // Equal ends are reported too, since the second season would then never be the first that has
    // not ended.
    if (*end <= lastEnd) {
      findings.Add(
          "CompetitionSeason_Item", row.sourceRow, "Time",
          fmt::format("ends at {} ({}), not after the season of row {}; the game takes the first season "
                      "in table order that has not ended",
                      *end, UtcDate(*end), lastRow));
    }
    // Only a later end moves the mark. With ends of 100, 50 and 70, both 50 and 70 are reported
    // against the row of 100; comparing with the row just before would let 70 pass.
    if (*end > lastEnd) {
      lastEnd = *end;
      lastRow = row.sourceRow;
    }
  }
  // A row number of 0 means that no Time cell could be read, as real rows come after the header.
  // The message then leaves out the date, because lastEnd still holds its starting value.
  if (lastEnd < kSeasonsCoverUntil) {
    findings.AddTable("CompetitionSeason_Item",
                      lastRow == 0
                          ? std::string("has no season; the seasons must cover 2026 to 2030")
                          : fmt::format("the last season ends on {} (row {}); the seasons must cover "
                                        "2026 to 2030",
                                        UtcDate(lastEnd), lastRow));
  }
}

void CheckRankRewards(const LintContext& context, FindingList& findings) {
  const tables::TableData* table = context.content.Find("RankReward_Item");
  if (table == nullptr) {
    return;
  }
  for (const tables::TableRow& row : table->rows) {
    // The set starts afresh for each row, so different rows may reward the same item; only a
    // repeat within one Reward cell is reported.
    std::set<std::int64_t> items;
    for (const auto& [item, count] : ParsePairList(table->Text(row, "Reward")).pairs) {
      if (!items.insert(item).second) {
        findings.Add("RankReward_Item", row.sourceRow, "Reward",
                     fmt::format("item {} appears twice; a season reward names each item once", item));
      }
    }
  }
}

// Checks every table field handled below that hands out items against the keys of Item_Item. The
// three loops differ only in how the cell is written: a single id, a list of ids, or pairs of id
// and count. A new field belongs in the loop that matches its form.
void CheckItemIds(const LintContext& context, FindingList& findings) {
  const tables::TableData* items = context.content.Find("Item_Item");
  if (items == nullptr) {
    return;
  }
  const std::set<std::int64_t> keys = KeysOf(*items);
  auto check = [&](std::string_view tableName, std::string_view field, std::int64_t id, int sourceRow) {
    if (!keys.contains(id)) {
      findings.Add(tableName, sourceRow, field, fmt::format("item {} has no Item_Item row; it would pay nothing", id));
    }
  };
  // The first pair is spelled out to give the list its element type, which the bare braces after
  // it cannot do.
  for (auto [tableName, field] : {std::pair<std::string_view, std::string_view>{"Sign_Item", "RewardType"},
                                  {"Shop_Item", "ItemId"}}) {
    if (const tables::TableData* table = context.content.Find(tableName)) {
      for (const tables::TableRow& row : table->rows) check(tableName, field, table->Int(row, field), row.sourceRow);
    }
  }
  for (auto [tableName, field] : {std::pair<std::string_view, std::string_view>{"Package_Item", "PackageID"},
                                  {"Chapters_Item", "ChapterRewardID"}}) {
    if (const tables::TableData* table = context.content.Find(tableName)) {
      for (const tables::TableRow& row : table->rows) {
        for (const std::int64_t id : ParseIntList(table->Text(row, field)).values) {
          check(tableName, field, id, row.sourceRow);
        }
      }
    }
  }
  for (auto tableName : {std::string_view("RankReward_Item"), std::string_view("RewardPool_Item")}) {
    if (const tables::TableData* table = context.content.Find(tableName)) {
      for (const tables::TableRow& row : table->rows) {
        // Only the id of a pair matters here; the count is not judged.
        for (const auto& [id, count] : ParsePairList(table->Text(row, "Reward")).pairs) {
          check(tableName, "Reward", id, row.sourceRow);
        }
      }
    }
  }
}

void CheckSignDays(const LintContext& context, FindingList& findings) {
  const tables::TableData* table = context.content.Find("Sign_Item");
  if (table == nullptr) {
    return;
  }
  if (table->rows.size() < static_cast<size_t>(kSignDays)) {
    findings.AddTable("Sign_Item",
                      fmt::format("has {} rows; the sign-in shows {} days", table->rows.size(), kSignDays));
  }
  // Day numbers follow from position, so both the order and the ids matter: ids 1, 2, 4 give a
  // finding on the third row, where day 3 belongs. Rows after the seventh are not compared, and a
  // short table is checked as far as it goes.
  for (size_t i = 0; i < table->rows.size() && i < static_cast<size_t>(kSignDays); ++i) {
    const tables::TableRow& row = table->rows[i];
    const std::int64_t id = table->Int(row, "ID");
    if (id != static_cast<std::int64_t>(i) + 1) {
      findings.Add("Sign_Item", row.sourceRow, "ID",
                   fmt::format("day {} belongs here, found id {}", i + 1, id));
    }
  }
}

void CheckSearchLevels(const LintContext& context, FindingList& findings) {
  const tables::TableData* table = context.content.Find("SearchLevel_Item");
  if (table == nullptr) {
    return;
  }
  // Both maps are ordered, so the second pass meets the levels of a chapter in rising order
  // however the rows are arranged in the sheet.
  std::map<std::int64_t, std::map<std::int64_t, int>> rowOf;  // chapter -> level -> row
  for (const tables::TableRow& row : table->rows) {
    const std::int64_t chapter = table->Int(row, "ChapterID");
    const std::int64_t level = table->Int(row, "Difficult");
    // emplace leaves an existing entry alone, so a duplicate is reported on its own row and the
    // message points back to the first one.
    const auto [it, fresh] = rowOf[chapter].emplace(level, row.sourceRow);
    if (!fresh) {
      findings.Add(
          "SearchLevel_Item", row.sourceRow, "Difficult",
          fmt::format("chapter {} already has difficulty level {} in row {}", chapter, level, it->second));
    }
  }
  for (const auto& [chapter, levels] : rowOf) {
    std::int64_t expected = 1;
    for (const auto& [level, row] : levels) {
      if (level != expected) {
        findings.Add("SearchLevel_Item", row, "Difficult",
                     fmt::format("chapter {} goes on to level {} without level {}; levels run 1, 2, 3 ...",
                                 chapter, level, expected));
      }
      // Going on from the level found, not from the one expected, reports a gap once: levels 1, 2,
      // 4, 5 give a finding at 4 and none at 5.
      expected = level + 1;
    }
  }
}

void CheckRobotTimetables(const LintContext& context, FindingList& findings) {
  const tables::TableData* table = context.content.Find("RobotBehaver_Item");
  const std::optional<std::int64_t> round = ShortestVersusRound(context.content);
  // Windows can only be judged against a known round, so without one this check says nothing, not
  // even about empty timetables.
  if (table == nullptr || !round) return;
  for (const tables::TableRow& row : table->rows) {
    const auto windows = static_cast<std::int64_t>(ParseIntList(table->Text(row, "behavior")).values.size());
    // Tested before the division below, which would otherwise divide by zero.
    if (windows == 0) {
      findings.Add("RobotBehaver_Item", row.sourceRow, "behavior", "the timetable has no windows");
    } else if (*round / windows < kMinRobotWindowSeconds) {
      findings.Add("RobotBehaver_Item", row.sourceRow, "behavior",
                   fmt::format("{} windows in the shortest round of {} s are {} s each; they must be at "
                               "least {} s",
                               windows, *round, *round / windows, kMinRobotWindowSeconds));
    }
  }
}

}  // namespace contentlint

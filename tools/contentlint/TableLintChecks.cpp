/*
 * Ties each table check's name and one-line summary to the function that carries it out, so that
 * callers can walk the checks as data. The entries are plain values in the order name, summary,
 * function.
 */
#include "LintChecks.h"

namespace contentlint {

const std::vector<LintCheck>& TableLintChecks() {
  // The list is built on the first call and then shared, so the returned reference stays valid
  // after the call and repeated calls cost nothing. In main.cpp a LintCheck's name is what --skip
  // is compared with and its summary is what --list prints, so both texts are written for the
  // command line.
  static const std::vector<LintCheck> checks = {
      {"table-files", "every table has its sheet, with its schema's header, and its cells parse",
       CheckTableFiles},
      {"unique-keys", "key fields are unique where the game maps rows by key", CheckUniqueKeys},
      {"value-forms", "comma lists, parallel lists, pair lists and numbers in strings are well formed",
       CheckValueForms},
      {"chapter-games", "every ChapterContent id is a ChapterGame_Item row", CheckChapterGames},
      {"chapter-levels", "every ChapteLevelID is a Level_Item row", CheckChapterLevels},
      {"rank-entries", "Rank_Item fills the 100 places of the ranking", CheckRankEntries},
      {"match-robots", "a MatchRobot_Item row serves player index 100 with enough robots", CheckMatchRobots},
      {"not-empty", "Segment_Item and MatchLevel_Item have rows to fall back on", CheckNotEmpty},
      {"seasons", "CompetitionSeason_Item covers 2026 to 2030 in order", CheckSeasons},
      {"rank-rewards", "no RankReward_Item reward names an item twice", CheckRankRewards},
      {"sign-days", "Sign_Item holds days 1 to 7 in order", CheckSignDays},
      {"item-ids", "every item a sign-in day, shop row, package, chapter or reward names is an Item_Item row",
       CheckItemIds},
      {"search-levels", "each chapter's search levels run 1, 2, 3 ... without gaps", CheckSearchLevels},
      {"robot-timetables",
       "every RobotBehaver_Item timetable has windows of 10 s or more in the shortest round",
       CheckRobotTimetables},
  };
  return checks;
}

}  // namespace contentlint

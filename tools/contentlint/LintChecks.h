// LintChecks: the named checks that contentlint runs, one small function each.
//
// A check looks at the content and adds findings; it stays quiet about tables
// that are missing, since "table-files" reports those once. A new check (the
// asset checks, for instance) is one more function and one more entry in
// AllLintChecks().
//
//   LintContext context{content, "build/assets"};
//   FindingList findings;
//   for (const LintCheck& check : AllLintChecks()) {
//     findings.SetCheck(check.name);
//     check.run(context, findings);
//   }
#pragma once

#include "ContentSet.h"
#include "LintFinding.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace contentlint {

struct LintContext {
  const ContentSet& content;
  std::filesystem::path assetRoot;  // holds Assets/ResourcesTemp/ and meta/; empty when no assets were given
};

using CheckFunction = void (*)(const LintContext&, FindingList&);

struct LintCheck {
  std::string_view name;
  std::string_view summary;
  CheckFunction run;
};

const std::vector<LintCheck>& AllLintChecks();
// The checks of the tables alone, which need no asset tree: the first ones of
// AllLintChecks. The game runs them at boot on the tables it loaded
// (TableLintChecks.cpp).
const std::vector<LintCheck>& TableLintChecks();

// Checks that hold for every table (TableChecks.cpp).
void CheckTableFiles(const LintContext& context, FindingList& findings);
void CheckUniqueKeys(const LintContext& context, FindingList& findings);
void CheckValueForms(const LintContext& context, FindingList& findings);

// Rules between tables that the game relies on (RuleChecks.cpp).
void CheckChapterGames(const LintContext& context, FindingList& findings);
void CheckChapterLevels(const LintContext& context, FindingList& findings);
void CheckRankEntries(const LintContext& context, FindingList& findings);
void CheckMatchRobots(const LintContext& context, FindingList& findings);
void CheckNotEmpty(const LintContext& context, FindingList& findings);
void CheckSeasons(const LintContext& context, FindingList& findings);
void CheckRankRewards(const LintContext& context, FindingList& findings);
void CheckSignDays(const LintContext& context, FindingList& findings);
void CheckItemIds(const LintContext& context, FindingList& findings);
void CheckSearchLevels(const LintContext& context, FindingList& findings);
void CheckRobotTimetables(const LintContext& context, FindingList& findings);

// Checks of the generated asset tree (AssetChecks.cpp, PictureChecks.cpp); quiet when no asset
// root is given.
void CheckAtlasSprites(const LintContext& context, FindingList& findings);
void CheckPictureFiles(const LintContext& context, FindingList& findings);
void CheckTemplateFiles(const LintContext& context, FindingList& findings);
void CheckLevelTemplates(const LintContext& context, FindingList& findings);
void CheckLevelPictures(const LintContext& context, FindingList& findings);
void CheckSearchScenes(const LintContext& context, FindingList& findings);
void CheckFindPictures(const LintContext& context, FindingList& findings);
void CheckSearchSpreads(const LintContext& context, FindingList& findings);
void CheckSearchSilhouettes(const LintContext& context, FindingList& findings);
void CheckSearchNames(const LintContext& context, FindingList& findings);
// How a find picture is composed (CompositionChecks.cpp).
void CheckPictureSizes(const LintContext& context, FindingList& findings);
void CheckPictureResting(const LintContext& context, FindingList& findings);

}  // namespace contentlint

// contentlint: checks the game's content before it ships, and fails the build
// with one line per problem, naming table, row and field.
//
//   contentlint content/tables build/assets [--skip CHECK]...
//   contentlint content/tables build/assets --shipped build/package/assets   (the shipped halves only)
//   contentlint --list
#include "ContentLint.h"
#include "LintChecks.h"
#include "ShippedPairs.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

// Runs one of three modes: the shipped halves, the list of checks, or the full lint. Problems go
// to stderr with exit code 1, and success goes to stdout with 0, so a build step can rely on the
// code alone.
int main(int argc, char** argv) {
  CLI::App app{
      "contentlint: checks the table sheets and the asset tree against the rules the game relies on"};
  std::string tablesDir;
  std::string assetRoot;
  bool list = false;
  std::vector<std::string> skip;
  app.add_flag("--list", list, "list the checks and stop");
  app.add_option("tables", tablesDir, "the directory of table sheets, <Table>.csv");
  app.add_option("assets", assetRoot, "the asset root (holding Assets/ResourcesTemp/ and meta/)");
  app.add_option("--skip", skip, "a check not to run (see --list); may repeat");
  std::string shipped;
  app.add_option("--shipped", shipped,
                 "a shipped asset folder (tools/packager): check only its find levels' decoded halves");
  // On a parse error or --help this macro returns from main with CLI11's own exit code.
  CLI11_PARSE(app, argc, argv);
  // Tested first, so --shipped wins over --list and the --skip names are not looked at.
  if (!shipped.empty()) {
    // The level specs are found beside the tables: content/tables leads to
    // content/tables/../levels, which is content/levels.
    const auto found = contentlint::CheckShippedPairs(shipped, assetRoot, std::filesystem::path(tablesDir) / ".." / "levels");
    for (const contentlint::Finding& finding : found) std::cerr << contentlint::FormatFinding(finding) << "\n";
    if (!found.empty()) {
      std::cerr << "contentlint: " << found.size() << " problems in the shipped halves\n";
      return 1;
    }
    std::cout << "contentlint: " << contentlint::kShippedPairsCheck << " passed\n";
    return 0;
  }

  // Comes before the directory checks so that --list works with no other argument.
  if (list) {
    for (const contentlint::LintCheck& check : contentlint::AllLintChecks()) {
      std::cout << check.name << ": " << check.summary << "\n";
    }
    return 0;
  }
  if (tablesDir.empty()) {
    std::cerr << "contentlint: give the directory of table sheets (see --help)\n";
    return 1;
  }
  // The asset root may be left out, but one that is given must exist.
  if (!assetRoot.empty() && !std::filesystem::is_directory(assetRoot)) {
    std::cerr << "contentlint: the asset root " << assetRoot << " is not a directory\n";
    return 1;
  }
  // An unknown name stops the run before any check starts; otherwise a misspelt --skip would pass
  // unnoticed while the check it meant still ran.
  for (const std::string& name : skip) {
    const auto& checks = contentlint::AllLintChecks();
    if (std::none_of(checks.begin(), checks.end(), [&](const auto& check) { return check.name == name; })) {
      std::cerr << "contentlint: no check named " << name << " (see --list)\n";
      return 1;
    }
  }
  const auto findings = contentlint::RunContentLint(tablesDir, assetRoot, {skip.begin(), skip.end()});
  for (const contentlint::Finding& finding : findings) {
    std::cerr << contentlint::FormatFinding(finding) << "\n";
  }
  if (!findings.empty()) {
    std::cerr << "contentlint: " << findings.size() << " problems\n";
    return 1;
  }
  std::cout << "contentlint: " << contentlint::AllLintChecks().size() - skip.size() << " checks passed";
  if (!skip.empty()) std::cout << " (" << skip.size() << " skipped)";
  std::cout << "\n";
  return 0;
}

// contentlint: checks the game's content before it ships, and fails the build
// with one line per problem, naming table, row and field.
//
//   contentlint content/tables build/assets
//   contentlint --list
#include "ContentLint.h"
#include "LintChecks.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  CLI::App app{
      "contentlint: checks the table sheets (and later the assets) against the rules the game relies on"};
  std::string tablesDir;
  std::string assetRoot;
  bool list = false;
  app.add_flag("--list", list, "list the checks and stop");
  app.add_option("tables", tablesDir, "the directory of table sheets, <Table>.csv");
  app.add_option("assets", assetRoot, "the asset root");
  CLI11_PARSE(app, argc, argv);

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
  if (!assetRoot.empty() && !std::filesystem::is_directory(assetRoot)) {
    std::cerr << "contentlint: the asset root " << assetRoot << " is not a directory\n";
    return 1;
  }
  const auto findings = contentlint::RunContentLint(tablesDir, assetRoot);
  for (const contentlint::Finding& finding : findings) {
    std::cerr << contentlint::FormatFinding(finding) << "\n";
  }
  if (!findings.empty()) {
    std::cerr << "contentlint: " << findings.size() << " problems\n";
    return 1;
  }
  std::cout << "contentlint: " << contentlint::AllLintChecks().size() << " checks passed\n";
  return 0;
}

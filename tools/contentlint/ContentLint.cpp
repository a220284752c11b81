/*
 * Runs the registered checks in list order over one content set and gathers their findings in a
 * single list. RunContentLint loads the sheets first, while RunChecks also takes content already
 * in memory.
 */
#include "ContentLint.h"

#include "LintChecks.h"

namespace contentlint {

std::vector<Finding> RunChecks(const ContentSet& content, const std::filesystem::path& assetRoot,
                               const std::set<std::string, std::less<>>& skip) {
  const LintContext context{content, assetRoot};
  FindingList findings;
  for (const LintCheck& check : AllLintChecks()) {
    if (skip.contains(check.name)) continue;
    // Add stamps findings with the current name, so set it before the check runs.
    findings.SetCheck(check.name);
    check.run(context, findings);
  }
  return findings.All();
}

std::vector<Finding> RunContentLint(const std::filesystem::path& tablesDir,
                                    const std::filesystem::path& assetRoot,
                                    const std::set<std::string, std::less<>>& skip) {
  return RunChecks(ContentSet::Load(tablesDir), assetRoot, skip);
}

}  // namespace contentlint

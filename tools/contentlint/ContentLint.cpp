#include "ContentLint.h"

#include "LintChecks.h"

namespace contentlint {

std::vector<Finding> RunChecks(const ContentSet& content, const std::filesystem::path& assetRoot) {
  const LintContext context{content, assetRoot};
  FindingList findings;
  for (const LintCheck& check : AllLintChecks()) {
    findings.SetCheck(check.name);
    check.run(context, findings);
  }
  return findings.All();
}

std::vector<Finding> RunContentLint(const std::filesystem::path& tablesDir,
                                    const std::filesystem::path& assetRoot) {
  return RunChecks(ContentSet::Load(tablesDir), assetRoot);
}

}  // namespace contentlint

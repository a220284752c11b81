// ContentLint: reads the content and runs every check of LintChecks on it.
//
//   std::vector<contentlint::Finding> findings =
//       contentlint::RunContentLint("content/tables", "build/assets", {"asset-templates"});
//   for (const auto& finding : findings) std::cerr << contentlint::FormatFinding(finding) << "\n";
#pragma once

#include "ContentSet.h"
#include "LintFinding.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace contentlint {

// `skip` names checks not to run (see AllLintChecks()).
std::vector<Finding> RunChecks(const ContentSet& content, const std::filesystem::path& assetRoot,
                               const std::set<std::string, std::less<>>& skip = {});

std::vector<Finding> RunContentLint(const std::filesystem::path& tablesDir,
                                    const std::filesystem::path& assetRoot,
                                    const std::set<std::string, std::less<>>& skip = {});

}  // namespace contentlint

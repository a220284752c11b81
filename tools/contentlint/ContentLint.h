// ContentLint: reads the content and runs every check of LintChecks on it.
//
//   std::vector<contentlint::Finding> findings =
//       contentlint::RunContentLint("content/tables", "build/assets");
//   for (const auto& finding : findings) std::cerr << contentlint::FormatFinding(finding) << "\n";
#pragma once

#include "ContentSet.h"
#include "LintFinding.h"

#include <filesystem>
#include <vector>

namespace contentlint {

std::vector<Finding> RunChecks(const ContentSet& content, const std::filesystem::path& assetRoot);

std::vector<Finding> RunContentLint(const std::filesystem::path& tablesDir,
                                    const std::filesystem::path& assetRoot);

}  // namespace contentlint

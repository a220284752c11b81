/*
 * Resolves an address in two stages. SyntaxProblem judges the text alone, then Resolve joins it to
 * root_, canonicalises the result and asks Contains whether it still lies under the root, since a
 * plain relative name can be a symbolic link. Existence is tested last.
 */
#include "platform/assets/AssetRoot.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <string>

namespace platform {
namespace {

// Compares whole segments: "a/../b" yields "a", then "..", and matches, while "a..b" is one
// segment and passes. With no further slash, end becomes size(), so the last segment is checked
// too.
bool HasDotDotSegment(std::string_view address) {
  size_t start = 0;
  while (start <= address.size()) {
    size_t end = std::min(address.find('/', start), address.size());
    if (address.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

// Why an address is refused before the file system is asked; empty if it is not.
std::string SyntaxProblem(std::string_view address) {
  if (address.empty()) return "it is empty";
  if (address.find('\\') != std::string_view::npos) return "it contains a backslash";
  if (address.find('\0') != std::string_view::npos) return "it contains a NUL byte";
  std::filesystem::path path(address);
  if (address.front() == '/' || path.is_absolute() || path.has_root_name()) return "it is an absolute path";
  if (HasDotDotSegment(address)) return "it contains \"..\"";
  return {};
}

}  // namespace

AssetRoot::AssetRoot(const std::filesystem::path& directory) {
  std::error_code error;
  root_ = std::filesystem::weakly_canonical(std::filesystem::absolute(directory, error), error);
  if (error || !std::filesystem::is_directory(root_)) {
    Log::Error("assets: the asset root {} is not a directory", directory.string());
  }
}

// Matches path components, not characters: root /data/assets holds /data/assets/a.png but not
// /data/assets2/a.png. Both sides must be canonical.
bool AssetRoot::Contains(const std::filesystem::path& canonical) const {
  auto [rootEnd, pathIt] = std::mismatch(root_.begin(), root_.end(), canonical.begin(), canonical.end());
  return rootEnd == root_.end();
}

AssetResult<std::filesystem::path> AssetRoot::Resolve(std::string_view address) const {
  using Result = AssetResult<std::filesystem::path>;
  std::string quoted = "\"" + std::string(address) + "\"";
  if (std::string problem = SyntaxProblem(address); !problem.empty()) {
    return Result::Fail("asset address " + quoted + " refused: " + problem);
  }
  std::error_code error;
  // weakly_canonical accepts a path whose tail does not exist, so a missing file gets as far as
  // the "not found" message.
  std::filesystem::path resolved = std::filesystem::weakly_canonical(root_ / std::string(address), error);
  if (error || !Contains(resolved)) {
    return Result::Fail("asset address " + quoted + " refused: it leads outside the asset root");
  }
  if (!std::filesystem::is_regular_file(resolved, error)) {
    return Result::Fail("asset " + quoted + " not found under " + root_.string());
  }
  return {resolved, {}};
}

}  // namespace platform

#include "platform/assets/AssetRoot.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <string>

namespace platform {
namespace {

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

bool AssetRoot::Contains(const std::filesystem::path& canonical) const {
  auto [rootEnd, pathIt] = std::mismatch(root_.begin(), root_.end(), canonical.begin(), canonical.end());
  return rootEnd == root_.end();
}

AssetRoot::File AssetRoot::Listed(const std::filesystem::path& path, bool link) const {
  if (!link) return {};
  std::error_code error;
  std::filesystem::path real = std::filesystem::weakly_canonical(path, error);
  if (error || !Contains(real) || !std::filesystem::is_regular_file(real, error)) return {true, {}};
  return {false, std::move(real)};
}

AssetRoot::Folder& AssetRoot::FolderOf(std::string_view relative) const {
  auto [it, made] = folders_.try_emplace(std::string(relative));
  Folder& folder = it->second;
  if (!made) return folder;
  std::error_code error;
  folder.real = std::filesystem::weakly_canonical(root_ / it->first, error);
  folder.inside = !error && Contains(folder.real);
  if (!folder.inside) return folder;
  // The kind of each entry comes with the listing: a plain file needs no
  // further call, a link is followed once.
  for (std::filesystem::directory_iterator entry(folder.real, error), end; !error && entry != end;
       entry.increment(error)) {
    const bool link = entry->is_symlink(error);
    if (!link && !entry->is_regular_file(error)) continue;
    folder.files.emplace(entry->path().filename().string(), Listed(entry->path(), link));
  }
  return folder;
}

AssetResult<std::filesystem::path> AssetRoot::Resolve(std::string_view address) const {
  using Result = AssetResult<std::filesystem::path>;
  std::string quoted = "\"" + std::string(address) + "\"";
  if (std::string problem = SyntaxProblem(address); !problem.empty()) {
    return Result::Fail("asset address " + quoted + " refused: " + problem);
  }
  const size_t slash = address.rfind('/');
  const std::string_view folderName = slash == std::string_view::npos ? std::string_view{} : address.substr(0, slash);
  const std::string name(slash == std::string_view::npos ? address : address.substr(slash + 1));
  std::filesystem::path file;
  {
    std::lock_guard lock(mutex_);
    Folder& folder = FolderOf(folderName);
    if (!folder.inside) return Result::Fail("asset address " + quoted + " refused: it leads outside the asset root");
    auto it = folder.files.find(name);
    if (it == folder.files.end()) {
      // Not there when the folder was read: it may have come since.
      std::error_code error;
      const std::filesystem::path path = folder.real / name;
      const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
      if (error || !(std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status)))
        return Result::Fail("asset " + quoted + " not found under " + root_.string());
      it = folder.files.emplace(name, Listed(path, std::filesystem::is_symlink(status))).first;
    }
    if (it->second.refused)
      return Result::Fail("asset address " + quoted + " refused: it leads outside the asset root");
    file = it->second.target.empty() ? folder.real / name : it->second.target;
  }
  return {std::move(file), {}};
}

}  // namespace platform

// AssetRoot: turns asset addresses into files under one directory, and refuses
// every address that would reach outside it.
//
// An address is a relative path with "/" separators, such as
// "Assets/ResourcesTemp/Sound/Button.mp3". Refused: empty addresses, absolute
// paths, backslashes, ".." segments, and anything whose real location (after
// following symbolic links) is not inside the root.
//
// The root is resolved once. Each folder is resolved and read once, the first
// time an address in it is asked for, and its files are answered from that
// list: a file found there costs no system call, a name the list lacks one
// (so a file that appears later is still found). Safe to call from several
// threads.
//
//   platform::AssetRoot root("build/assets");
//   platform::AssetResult<std::filesystem::path> file = root.Resolve(address);
#pragma once

#include "platform/assets/AssetResult.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

class AssetRoot {
 public:
  explicit AssetRoot(const std::filesystem::path& directory);

  const std::filesystem::path& Directory() const { return root_; }
  // The existing regular file behind the address, or an error naming it.
  AssetResult<std::filesystem::path> Resolve(std::string_view address) const;

 private:
  // A file of a folder: a plain file is the folder's real path and its name;
  // a link leads to `target`, and is refused when that lies outside the root
  // or is no file.
  struct File {
    bool refused = false;
    std::filesystem::path target;
  };
  // A folder under the root as read once: its real location, whether that
  // lies inside the root, and its files by name.
  struct Folder {
    std::filesystem::path real;
    bool inside = false;
    std::unordered_map<std::string, File> files;
  };

  bool Contains(const std::filesystem::path& canonical) const;
  // Made and read on first use; the caller holds the mutex.
  Folder& FolderOf(std::string_view relative) const;
  // What a listed name is (see File).
  File Listed(const std::filesystem::path& path, bool link) const;

  std::filesystem::path root_;  // canonical
  mutable std::mutex mutex_;
  mutable std::unordered_map<std::string, Folder> folders_;
};

}  // namespace platform

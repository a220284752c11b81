// AssetRoot: turns asset addresses into files under one directory, and refuses
// every address that would reach outside it.
//
// An address is a relative path with "/" separators, such as
// "Assets/ResourcesTemp/Sound/Button.mp3". Refused: empty addresses, absolute
// paths, backslashes, ".." segments, and anything whose real location (after
// following symbolic links) is not inside the root.
//
//   platform::AssetRoot root("build/assets");
//   platform::AssetResult<std::filesystem::path> file = root.Resolve(address);
#pragma once

#include "platform/assets/AssetResult.h"

#include <filesystem>
#include <string_view>

namespace platform {

class AssetRoot {
 public:
  explicit AssetRoot(const std::filesystem::path& directory);

  const std::filesystem::path& Directory() const { return root_; }
  // The existing regular file behind the address, or an error naming it.
  AssetResult<std::filesystem::path> Resolve(std::string_view address) const;

 private:
  bool Contains(const std::filesystem::path& canonical) const;

  std::filesystem::path root_;  // canonical
};

}  // namespace platform

// AssetRoot: turns asset addresses into files under one directory, and refuses
// every address that would reach outside it.
//
// An address is a relative path with "/" separators, such as
// "Assets/ResourcesTemp/Sound/Button.mp3". Refused: empty addresses, absolute
// paths, backslashes, ".." segments, and anything whose real location (after
// following symbolic links) is not inside the root.
//
// A root may also be a shipped game's asset folder (tools/packager writes
// it): a directory holding "manifest.json" and the packs it lists. Each pack
// is one file of the files' bytes laid end to end; the manifest names, per
// pack, each file's address, offset and size. An address listed there is read
// from its pack, which is opened only when one of its files is first read;
// each read copies that file's bytes out of the pack (a pack is not mapped,
// so its pages never count against the game's memory); any other address is
// looked for as a file under the root, as always.
//
//   manifest.json  {"format": 1, "packs": [{"name": "boot", "file": "boot.pack", "size": 1234,
//                   "files": [{"address": "Assets/...", "offset": 0, "size": 56}, ...]}, ...]}
//
// The root is resolved once. Each folder is resolved and read once, the first
// time an address in it is asked for, and its files are answered from that
// list: a file found there costs no system call, a name the list lacks one
// (so a file that appears later is still found). Safe to call from several
// threads.
//
//   platform::AssetRoot root("build/assets");
//   platform::AssetResult<std::filesystem::path> file = root.Resolve(address);
//   platform::AssetResult<platform::AssetData> data = root.Read(address);   // files and packs alike
#pragma once

#include "platform/assets/AssetResult.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class MappedFile;
class PackFile;

// A file's bytes, valid while `keep` is held (its mapping).
struct AssetData {
  std::span<const uint8_t> bytes;
  std::shared_ptr<const void> keep;
};

class AssetRoot {
 public:
  static constexpr const char* kManifest = "manifest.json";
  // A file in a pack this size or larger is read into pages of its own.
  static constexpr uint64_t kOwnPagesFrom = 16 * 1024;

  explicit AssetRoot(const std::filesystem::path& directory);

  const std::filesystem::path& Directory() const { return root_; }
  // The existing regular file behind the address, or an error naming it. An
  // address held in a pack has no file of its own and is refused here.
  AssetResult<std::filesystem::path> Resolve(std::string_view address) const;
  // Whether the address names a file, in a pack or under the root; opens no pack.
  bool Has(std::string_view address) const;
  // Whether the address is one of the packs' files (the index alone answers).
  bool InPack(std::string_view address) const { return Find(address) != nullptr; }
  // The file's bytes, from its pack or its own file. Safe from any thread.
  AssetResult<AssetData> Read(std::string_view address) const;

  // Whether the root is a shipped folder of packs, and the packs read from so far.
  bool Packed() const { return !packs_.empty(); }
  std::vector<std::string> OpenedPacks() const;

  // Where the manifest puts a pack and how large it is (PackFetch asks, to
  // fetch one before it is read); nullopt when it names no such pack.
  struct PackPlace {
    std::filesystem::path file;
    uint64_t size = 0;
  };
  std::optional<PackPlace> PackNamed(std::string_view name) const;

 private:
  struct Pack {
    std::string name;
    std::filesystem::path file;
    uint64_t size = 0;
  };
  // A listed file: its folder (in listedFolders_), its name (`length` bytes
  // of names_ from `name`), pack, and where its bytes lie there. Sorted by
  // folder and name, looked up by halving.
  struct Entry {
    uint32_t name = 0;
    uint16_t folder = 0;
    uint8_t length = 0, pack = 0;
    uint32_t offset = 0, size = 0;
  };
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
  // Opens a pack and checks its size (in the browser, fetches it first); null and `why` if not.
  static std::shared_ptr<const PackFile> OpenPack(const Pack& pack, std::string& why);
  void ReadManifest(const std::filesystem::path& manifest);
  std::string_view NameOf(const Entry& entry) const { return {names_.data() + entry.name, entry.length}; }
  std::string AddressOf(const Entry& entry) const;
  const Entry* Find(std::string_view address) const;
  // Made and read on first use; the caller holds the mutex.
  Folder& FolderOf(std::string_view relative) const;
  // What a listed name is (see File).
  File Listed(const std::filesystem::path& path, bool link) const;

  std::filesystem::path root_;  // canonical
  std::vector<Pack> packs_;
  // The manifest's folders, its file names end to end, and its files: a
  // fifth of the memory of a map of addresses (37 against 200 KiB for the
  // shipped game's 1 193 files in 20 folders).
  std::vector<std::string> listedFolders_;  // sorted
  std::string names_;
  std::vector<Entry> entries_;
  mutable std::mutex openMutex_;
  mutable std::map<size_t, std::shared_ptr<const PackFile>> opened_;
  mutable std::mutex mutex_;  // guards folders_
  mutable std::unordered_map<std::string, Folder> folders_;
};

}  // namespace platform

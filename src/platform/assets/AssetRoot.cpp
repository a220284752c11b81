#include "platform/assets/AssetRoot.h"

#include "platform/core/Log.h"
#include "platform/core/MappedFile.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#ifdef __EMSCRIPTEN__
// In the browser a pack other than those the page fetched before the game
// started is fetched the first time one of its files is read (packs.js),
// and written where the manifest says it lies; false when it could not be.
// On the page's main thread, which holds the file system, whichever thread reads.
static int game_fetch_pack(const char* name, const char* file, const char* path, double size) {
  return MAIN_THREAD_EM_ASM_INT(
      { return Module.gameFetchPack(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2), $3) ? 1 : 0; }, name, file,
      path, size);
}
#endif

namespace platform {

// An open pack, read at offsets from any thread.
class PackFile {
 public:
  static std::shared_ptr<const PackFile> Open(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return fd < 0 ? nullptr : std::shared_ptr<const PackFile>(new PackFile(fd));
  }
  ~PackFile() { ::close(fd_); }
  PackFile(const PackFile&) = delete;
  PackFile& operator=(const PackFile&) = delete;

  bool Read(uint64_t offset, std::vector<uint8_t>& out) const {
    size_t done = 0;
    while (done < out.size()) {
      const ssize_t got = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
      if (got <= 0) return false;
      done += static_cast<size_t>(got);
    }
    return true;
  }

  uint64_t Size() const {
    struct stat info {};
    return ::fstat(fd_, &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
  }

 private:
  explicit PackFile(int fd) : fd_(fd) {}
  int fd_;
};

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
    return;
  }
  const std::filesystem::path manifest = root_ / kManifest;
  if (std::filesystem::is_regular_file(manifest, error)) ReadManifest(manifest);
}

void AssetRoot::ReadManifest(const std::filesystem::path& manifest) {
  std::ifstream in(manifest, std::ios::binary);
  nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  auto damaged = [&](const std::string& why) {
    Log::Error("assets: the pack manifest {} is damaged ({}); its packs are not read", manifest.string(), why);
    packs_.clear();
    entries_.clear();
  };
  if (!json.is_object() || !json.contains("packs") || !json["packs"].is_array()) return damaged("no list of packs");
  try {
    for (const nlohmann::json& pack : json["packs"]) {
      const std::string file = pack.at("file").get<std::string>();
      if (!SyntaxProblem(file).empty() || file.find('/') != std::string::npos) return damaged("pack file " + file);
      std::error_code error;
      uint64_t onDisk = std::filesystem::file_size(root_ / file, error);
      const uint64_t size = pack.at("size").get<uint64_t>();
#ifdef __EMSCRIPTEN__
      // Not fetched yet: its size is checked once it is (OpenPack).
      if (error && !std::filesystem::exists(root_ / file)) error.clear(), onDisk = size;
#endif
      if (error || onDisk != size) return damaged("pack " + file + " is missing or not " + std::to_string(size) + " bytes");
      packs_.push_back({pack.at("name").get<std::string>(), root_ / file, size});
      for (const nlohmann::json& entry : pack.at("files")) {
        const std::string address = entry.at("address").get<std::string>();
        const uint64_t offset = entry.at("offset").get<uint64_t>(), bytes = entry.at("size").get<uint64_t>();
        if (offset > size || bytes > size - offset) return damaged(address + " lies outside its pack");
        if (!entries_.emplace(address, Entry{packs_.size() - 1, offset, bytes}).second)
          return damaged(address + " is listed twice");
      }
    }
  } catch (const nlohmann::json::exception& e) {
    return damaged(e.what());
  }
}

std::shared_ptr<const PackFile> AssetRoot::OpenPack(const Pack& pack, std::string& why) {
#ifdef __EMSCRIPTEN__
  std::error_code error;
  if (!std::filesystem::exists(pack.file, error) &&
      !game_fetch_pack(pack.name.c_str(), pack.file.filename().c_str(), pack.file.c_str(), static_cast<double>(pack.size))) {
    why = "its download failed";
    return nullptr;
  }
#endif
  std::shared_ptr<const PackFile> open = PackFile::Open(pack.file);
  if (!open) why = std::strerror(errno);
  else if (open->Size() != pack.size) why = "it is not " + std::to_string(pack.size) + " bytes", open = nullptr;
  return open;
}

std::optional<AssetRoot::PackPlace> AssetRoot::PackNamed(std::string_view name) const {
  for (const Pack& pack : packs_)
    if (pack.name == name) return PackPlace{pack.file, pack.size};
  return std::nullopt;
}

std::vector<std::string> AssetRoot::OpenedPacks() const {
  std::lock_guard lock(openMutex_);
  std::vector<std::string> names;
  for (const auto& [index, file] : opened_) names.push_back(packs_[index].name);
  return names;
}

bool AssetRoot::Has(std::string_view address) const {
  if (entries_.contains(std::string(address))) return true;
  return Resolve(address).Ok();
}

AssetResult<AssetData> AssetRoot::Read(std::string_view address) const {
  using Result = AssetResult<AssetData>;
  if (auto it = entries_.find(std::string(address)); it != entries_.end()) {
    const Entry& entry = it->second;
    std::shared_ptr<const PackFile> pack;
    {
      std::lock_guard lock(openMutex_);
      auto& open = opened_[entry.pack];
      if (!open) {
        std::string why;
        open = OpenPack(packs_[entry.pack], why);
        if (!open) {
          opened_.erase(entry.pack);
          return Result::Fail("pack \"" + packs_[entry.pack].name + "\" cannot be opened: " + why);
        }
        Log::Info("assets: pack {} opened", packs_[entry.pack].name);
      }
      pack = open;
    }
    auto bytes = std::make_shared<std::vector<uint8_t>>(entry.size);
    if (!pack->Read(entry.offset, *bytes))
      return Result::Fail("asset \"" + std::string(address) + "\" cannot be read from pack \"" +
                          packs_[entry.pack].name + "\"");
    return {AssetData{*bytes, bytes}, {}};
  }
  AssetResult<std::filesystem::path> file = Resolve(address);
  if (!file) return Result::Fail(file.error);
  std::string error;
  std::shared_ptr<const MappedFile> mapped = MappedFile::Open(*file.value, &error);
  if (!mapped) return Result::Fail("asset \"" + std::string(address) + "\" cannot be read: " + error);
  return {AssetData{mapped->Bytes(), mapped}, {}};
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

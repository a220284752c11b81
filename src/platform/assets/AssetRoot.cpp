/*
 * Answers an asset address with the file's bytes, taken either from a pack listed in a manifest or
 * from a loose file under the root directory. The constructor settles the root and streams the
 * manifest into sorted tables of folders, names and places. Find searches those tables without
 * touching the disk, and Read and Has go on to Resolve when an address is not listed. Resolve
 * turns an address into a path, remembers each folder's listing and refuses what leads outside the
 * root. Packs are opened at their first read and stay open; one mutex guards them, another the
 * folder listings.
 */
#include "platform/assets/AssetRoot.h"

#include "platform/core/Log.h"
#include "platform/core/MappedFile.h"
#include "platform/render/PageBuffer.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#ifdef __EMSCRIPTEN__
// In the browser a pack other than those the page fetched before the game
// started is fetched the first time one of its files is read (packs.js),
// and written where the manifest says it lies; false when it could not be.
// On the page's main thread, which holds the file system, whichever thread reads.
static int game_fetch_pack(const char* name, const char* file, const char* path, double size) {
  // The size travels as a double, which is exact here: ReadManifest refuses packs over 4 GiB, far
  // below the 2^53 up to which doubles hold every whole number.
  return MAIN_THREAD_EM_ASM_INT(
      { return Module.gameFetchPack(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2), $3) ? 1 : 0; }, name, file,
      path, size);
}
#endif

namespace platform {

// An open pack, read at offsets from any thread.
class PackFile {
 public:
  // Gives null when the file cannot be opened and leaves the reason in errno, which OpenPack reads
  // straight afterwards.
  static std::shared_ptr<const PackFile> Open(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return fd < 0 ? nullptr : std::shared_ptr<const PackFile>(new PackFile(fd));
  }
  ~PackFile() { ::close(fd_); }
  // Not copyable: the destructor closes the descriptor, so a copy would close it a second time.
  PackFile(const PackFile&) = delete;
  PackFile& operator=(const PackFile&) = delete;

  // Fills all of `out` or returns false. pread takes its own offset and moves no shared file
  // position, so threads can read one descriptor at once. An empty `out` succeeds without a call.
  bool Read(uint64_t offset, std::span<uint8_t> out) const {
    size_t done = 0;
    while (done < out.size()) {
      const ssize_t got = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
      // Zero means the file ended before `out` was full; without this the loop would never finish.
      if (got <= 0) return false;
      done += static_cast<size_t>(got);
    }
    return true;
  }

  // A failed fstat gives 0, which then differs from the size the manifest states, so OpenPack
  // turns the pack down.
  uint64_t Size() const {
    struct stat info {};
    return ::fstat(fd_, &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
  }

 private:
  explicit PackFile(int fd) : fd_(fd) {}
  int fd_;
};

namespace {

// Compares whole segments, so "a/../b" is caught while "a..b" passes. For "a/.." the segments are
// [0,1) "a" and [2,4) "..".
bool HasDotDotSegment(std::string_view address) {
  size_t start = 0;
  // `<=` lets the last, possibly empty, segment after a trailing slash be looked at; substr
  // accepts a start equal to the size.
  while (start <= address.size()) {
    size_t end = std::min(address.find('/', start), address.size());
    if (address.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

// Why an address is refused before the file system is asked; empty if it is not.
std::string SyntaxProblem(std::string_view address) {
  // Must come first: front() below needs at least one character.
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
  // The root is kept in canonical form because Contains compares it, part by part, with other
  // canonical paths.
  root_ = std::filesystem::weakly_canonical(std::filesystem::absolute(directory, error), error);
  if (error || !std::filesystem::is_directory(root_)) {
    Log::Error("assets: the asset root {} is not a directory", directory.string());
    return;
  }
  const std::filesystem::path manifest = root_ / kManifest;
  // Without a manifest the tables stay empty, Find matches nothing and every address goes through
  // Resolve.
  if (std::filesystem::is_regular_file(manifest, error)) ReadManifest(manifest);
}

namespace {

// The manifest read as it is parsed, with no document built: the packs'
// names, files and sizes, and each listed file's address (appended to
// `names`), offset and size. Anything else in it is passed over.
class ManifestReader final : public nlohmann::json_sax<nlohmann::json> {
 public:
  // A pack's files run from its firstFile to the next pack's, or to the end of `files` for the
  // last one. With packs of 3 and 2 files, firstFile is 0 and 3.
  struct Pack {
    std::string name, file;
    uint64_t size = 0;
    bool hasSize = false;
    size_t firstFile = 0;  // its files start there in `files`
  };
  // The address is held as a position and length in `names`, not as a view, because `names` may
  // move in memory while it grows.
  struct File {
    uint32_t name = 0, length = 0;
    uint64_t offset = 0, size = 0;
    bool hasAddress = false, hasOffset = false, hasSize = false;
  };

  std::string names;
  std::vector<Pack> packs;
  std::vector<File> files;
  // Tells a manifest with an empty list of packs, which is valid, from one that has no list at
  // all.
  bool sawPacks = false;
  std::string problem;  // empty while the manifest reads well

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  // The parser brings negative whole numbers here and the others to number_unsigned, so a negative
  // size or offset arrives without a number and is refused.
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t value) override { return Value(&value); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool string(string_t& value) override { return Value(nullptr, &value); }
  // A value or opening bracket comes right after its key, so key_ names it. A nested object
  // overwrites key_, but the next member of the outer one starts with a key of its own.
  bool key(string_t& name) override {
    key_ = name;
    return true;
  }
  // Each opening bracket pushes one place and each closing one pops it, so the top of the stack
  // tells what the next value belongs to. Objects in unexpected places become kOther, whose values
  // Value passes over.
  bool start_object(std::size_t) override {
    const Where parent = stack_.empty() ? Where::kNone : stack_.back();
    if (parent == Where::kPacks) packs.emplace_back().firstFile = files.size();
    if (parent == Where::kFiles) files.emplace_back();
    stack_.push_back(parent == Where::kNone    ? Where::kTop
                     : parent == Where::kPacks ? Where::kPack
                     : parent == Where::kFiles ? Where::kFile
                                               : Where::kOther);
    return true;
  }
  bool end_object() override {
    const Where where = stack_.back();
    stack_.pop_back();
    // Checked only at the closing brace, since the members may come in any order.
    if (where == Where::kPack && (packs.back().name.empty() || packs.back().file.empty() || !packs.back().hasSize))
      return Fail("a pack without its name, file or size");
    if (where == Where::kFile && !(files.back().hasAddress && files.back().hasOffset && files.back().hasSize))
      return Fail("a file without its address, offset or size");
    return true;
  }
  bool start_array(std::size_t) override {
    const Where parent = stack_.empty() ? Where::kNone : stack_.back();
    Where where = Where::kOther;
    if (parent == Where::kTop && key_ == "packs") where = Where::kPacks, sawPacks = true;
    if (parent == Where::kPack && key_ == "files") where = Where::kFiles;
    stack_.push_back(where);
    return true;
  }
  bool end_array() override {
    stack_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    return Fail(error.what());
  }

 private:
  enum class Where { kNone, kTop, kPacks, kPack, kFiles, kFile, kOther };

  // Returning false from a callback stops the parse; the first reason is the one kept.
  bool Fail(std::string why) {
    if (problem.empty()) problem = std::move(why);
    return false;
  }
  // A value of the object at the top: `number` or `text` when it is one.
  bool Value(const uint64_t* number = nullptr, const std::string* text = nullptr) {
    // An empty stack means the whole document is a single bare value.
    const Where where = stack_.empty() ? Where::kNone : stack_.back();
    if (where == Where::kNone) return Fail("no list of packs");
    if (where == Where::kTop && key_ == "packs") return Fail("no list of packs");
    if (where == Where::kPack) {
      Pack& pack = packs.back();
      if (key_ == "name" || key_ == "file") {
        if (text == nullptr || text->empty()) return Fail("a pack's " + key_ + " is not a name");
        (key_ == "name" ? pack.name : pack.file) = *text;
      } else if (key_ == "size") {
        if (number == nullptr) return Fail("a pack's size is not a size");
        pack.size = *number, pack.hasSize = true;
      } else if (key_ == "files") {
        return Fail("a pack's files are not a list");
      }
    } else if (where == Where::kFile) {
      File& file = files.back();
      if (key_ == "address") {
        if (text == nullptr || text->empty()) return Fail("a file's address is not a name");
        // Keeps positions and lengths within the 32 bits of File, and later of Entry, whose names
        // are parts of these addresses.
        if (names.size() + text->size() > UINT32_MAX) return Fail("too many addresses");
        file.name = static_cast<uint32_t>(names.size()), file.length = static_cast<uint32_t>(text->size());
        names += *text;
        file.hasAddress = true;
      } else if (key_ == "offset" || key_ == "size") {
        if (number == nullptr) return Fail("a file's " + key_ + " is not a size");
        (key_ == "offset" ? file.offset : file.size) = *number;
        (key_ == "offset" ? file.hasOffset : file.hasSize) = true;
      }
    }
    return true;
  }

  std::vector<Where> stack_;
  std::string key_;
};

}  // namespace

// Takes the manifest whole or not at all: a fault found halfway, after some packs were added,
// empties every table again. Addresses are then looked for as loose files only.
void AssetRoot::ReadManifest(const std::filesystem::path& manifest) {
  auto damaged = [&](const std::string& why) {
    Log::Error("assets: the pack manifest {} is damaged ({}); its packs are not read", manifest.string(), why);
    packs_.clear();
    entries_.clear();
    names_.clear();
    listedFolders_.clear();
  };
  std::string error;
  std::shared_ptr<const MappedFile> file = MappedFile::Open(manifest, &error);
  if (!file) return damaged(error);
  ManifestReader reader;
  // As characters: the lexer is then the one the game's other JSON already runs.
  const char* text = reinterpret_cast<const char*>(file->Bytes().data());
  if (!nlohmann::json::sax_parse(text, text + file->Bytes().size(), &reader) || !reader.sawPacks)
    return damaged(reader.problem.empty() ? "no list of packs" : reader.problem);
  // Each address split into its folder and its name: the folders once, the names end to end.
  const auto split = [&](const ManifestReader::File& file) {
    const std::string_view address(reader.names.data() + file.name, file.length);
    const size_t slash = address.rfind('/');
    return slash == std::string_view::npos ? std::pair(std::string_view{}, address)
                                           : std::pair(address.substr(0, slash), address.substr(slash + 1));
  };
  std::vector<std::string_view> folders;
  for (const ManifestReader::File& file : reader.files) folders.push_back(split(file).first);
  // Sorted and without repeats, so a folder's index has the same order as its name. Find's two
  // binary searches rest on that.
  std::sort(folders.begin(), folders.end());
  folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
  // Entry stores the folder index in 16 bits and the pack index in 8; larger counts would be cut
  // off by the casts below.
  if (folders.size() > UINT16_MAX || reader.packs.size() > UINT8_MAX) return damaged("too many folders or packs");
  listedFolders_.assign(folders.begin(), folders.end());
  entries_.reserve(reader.files.size());
  for (size_t index = 0; index < reader.packs.size(); ++index) {
    const ManifestReader::Pack& pack = reader.packs[index];
    // A pack lies directly in the root, so its name may hold no slash and nothing that
    // SyntaxProblem refuses.
    if (!SyntaxProblem(pack.file).empty() || pack.file.find('/') != std::string::npos)
      return damaged("pack file " + pack.file);
    // With the pack below this limit, each offset and size checked against it also fits Entry's 32
    // bits.
    if (pack.size > UINT32_MAX) return damaged("pack " + pack.file + " is over 4 GiB");
    std::error_code missing;
    uint64_t onDisk = std::filesystem::file_size(root_ / pack.file, missing);
#ifdef __EMSCRIPTEN__
    // Not fetched yet: its size is checked once it is (OpenPack).
    if (missing && !std::filesystem::exists(root_ / pack.file)) missing.clear(), onDisk = pack.size;
#endif
    if (missing || onDisk != pack.size)
      return damaged("pack " + pack.file + " is missing or not " + std::to_string(pack.size) + " bytes");
    // Packs are added in the reader's order, so `index` is also the place in packs_ that
    // entry.pack refers to.
    packs_.push_back({pack.name, root_ / pack.file, pack.size});
    const size_t end = index + 1 < reader.packs.size() ? reader.packs[index + 1].firstFile : reader.files.size();
    for (size_t f = pack.firstFile; f < end; ++f) {
      const ManifestReader::File& listed = reader.files[f];
      const auto [folder, name] = split(listed);
      const std::string address(reader.names.data() + listed.name, listed.length);
      // Written as a subtraction because offset + size could overflow. In a pack of 100 bytes,
      // offset 90 leaves 10: size 10 passes and 20 is refused.
      if (listed.offset > pack.size || listed.size > pack.size - listed.offset)
        return damaged(address + " lies outside its pack");
      if (name.empty() || name.size() > UINT8_MAX) return damaged(address + " has no name or one too long");
      Entry entry;
      entry.name = static_cast<uint32_t>(names_.size());
      entry.length = static_cast<uint8_t>(name.size());
      // The search finds the folder for certain, as `folders` was gathered from these same files.
      entry.folder = static_cast<uint16_t>(std::lower_bound(folders.begin(), folders.end(), folder) - folders.begin());
      entry.pack = static_cast<uint8_t>(index);
      entry.offset = static_cast<uint32_t>(listed.offset), entry.size = static_cast<uint32_t>(listed.size);
      names_ += name;
      entries_.push_back(entry);
    }
  }
  names_.shrink_to_fit();
  const auto before = [this](const Entry& a, const Entry& b) {
    return a.folder != b.folder ? a.folder < b.folder : NameOf(a) < NameOf(b);
  };
  // Sorting moves only the entries; each keeps its position in names_, so the names stay where
  // they are.
  std::sort(entries_.begin(), entries_.end(), before);
  // In sorted order a neighbour that does not come before the next one equals it, so one pass
  // finds every repeat.
  const auto twice = std::adjacent_find(entries_.begin(), entries_.end(), [&](const Entry& a, const Entry& b) {
    return !before(a, b);
  });
  if (twice != entries_.end()) return damaged(AddressOf(*twice) + " is listed twice");
}

// Joins what ReadManifest split: folder "a/b" and name "c" give "a/b/c", and an empty folder adds
// no slash.
std::string AssetRoot::AddressOf(const Entry& entry) const {
  const std::string& folder = listedFolders_[entry.folder];
  return folder.empty() ? std::string(NameOf(entry)) : folder + "/" + std::string(NameOf(entry));
}

// Finds the folder's index first, then the name among that folder's entries. The address is
// compared as text and never becomes a path, so it needs no syntax check here. Null when it is not
// listed.
const AssetRoot::Entry* AssetRoot::Find(std::string_view address) const {
  const size_t slash = address.rfind('/');
  const std::string_view folder = slash == std::string_view::npos ? std::string_view{} : address.substr(0, slash);
  const std::string_view name = slash == std::string_view::npos ? address : address.substr(slash + 1);
  const auto listed = std::lower_bound(listedFolders_.begin(), listedFolders_.end(), folder);
  if (listed == listedFolders_.end() || *listed != folder) return nullptr;
  const uint16_t index = static_cast<uint16_t>(listed - listedFolders_.begin());
  // Entries of earlier folders count as smaller whatever their names, matching the order
  // ReadManifest sorted by.
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), name, [&](const Entry& entry, std::string_view n) {
    return entry.folder != index ? entry.folder < index : NameOf(entry) < n;
  });
  return it != entries_.end() && it->folder == index && NameOf(*it) == name ? &*it : nullptr;
}

// Gives null and sets `why` on failure. The size is compared after opening, which also covers a
// pack that was fetched only now and could not be measured when the manifest was read.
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

// Names are not checked for repeats, so the first pack of that name answers.
std::optional<AssetRoot::PackPlace> AssetRoot::PackNamed(std::string_view name) const {
  for (const Pack& pack : packs_)
    if (pack.name == name) return PackPlace{pack.file, pack.size};
  return std::nullopt;
}

std::vector<std::string> AssetRoot::OpenedPacks() const {
  // Read may be adding a pack on another thread.
  std::lock_guard lock(openMutex_);
  std::vector<std::string> names;
  for (const auto& [index, file] : opened_) names.push_back(packs_[index].name);
  return names;
}

// A listed address answers true without opening its pack.
bool AssetRoot::Has(std::string_view address) const {
  if (Find(address) != nullptr) return true;
  return Resolve(address).Ok();
}

// The manifest comes first: a listed address is read from its pack even when a loose file has the
// same address, and a failing pack is an error, not a reason to try the loose file.
AssetResult<AssetData> AssetRoot::Read(std::string_view address) const {
  using Result = AssetResult<AssetData>;
  if (const Entry* found = Find(address)) {
    const Entry& entry = *found;
    std::shared_ptr<const PackFile> pack;
    {
      // Held through opening, and through a download in the browser, so two threads that want the
      // same pack open it once.
      std::lock_guard lock(openMutex_);
      auto& open = opened_[entry.pack];
      if (!open) {
        std::string why;
        open = OpenPack(packs_[entry.pack], why);
        if (!open) {
          // Removes the empty slot that the lookup made, so OpenedPacks does not name the pack and
          // the next read tries again.
          opened_.erase(entry.pack);
          return Result::Fail("pack \"" + packs_[entry.pack].name + "\" cannot be opened: " + why);
        }
        Log::Info("assets: pack {} opened", packs_[entry.pack].name);
      }
      // The copy keeps the pack open after the lock is released, so the reading itself holds up no
      // other thread.
      pack = open;
    }
    // A picture's bytes are read once and decoded; from a few pages up they
    // get pages of their own (PageBuffer.h), which go with them.
    std::span<uint8_t> bytes;
    std::shared_ptr<const void> keep;
    if (entry.size >= kOwnPagesFrom) {
      auto pages = std::make_shared<PageBuffer>(entry.size);
      // A buffer without memory gives an empty span, which the size comparison below turns into a
      // failed read.
      bytes = {pages->Data(), pages->Empty() ? 0 : entry.size};
      keep = pages;
    } else {
      auto vector = std::make_shared<std::vector<uint8_t>>(entry.size);
      bytes = *vector;
      keep = vector;
    }
    if (bytes.size() != entry.size || !pack->Read(entry.offset, bytes))
      return Result::Fail("asset \"" + std::string(address) + "\" cannot be read from pack \"" +
                          packs_[entry.pack].name + "\"");
    // `bytes` points into memory that `keep` owns, so the two are handed over together.
    return {AssetData{bytes, std::move(keep)}, {}};
  }
  AssetResult<std::filesystem::path> file = Resolve(address);
  if (!file) return Result::Fail(file.error);
  std::string error;
  std::shared_ptr<const MappedFile> mapped = MappedFile::Open(*file.value, &error);
  if (!mapped) return Result::Fail("asset \"" + std::string(address) + "\" cannot be read: " + error);
  // The bytes are the mapping itself, not a copy, so the mapping goes along as their owner.
  return {AssetData{mapped->Bytes(), mapped}, {}};
}

// Compares whole path parts, so with the root /data/assets the path /data/assets2/x is outside,
// though its text starts the same. `canonical` must have its links and dots resolved already. The
// root itself counts as inside.
bool AssetRoot::Contains(const std::filesystem::path& canonical) const {
  auto [rootEnd, pathIt] = std::mismatch(root_.begin(), root_.end(), canonical.begin(), canonical.end());
  return rootEnd == root_.end();
}

// A plain file gives an empty target, meaning its own name in the folder. A link gives the real
// path it leads to, or is refused when that is outside the root or not a regular file, as with a
// broken link or one to a folder.
AssetRoot::File AssetRoot::Listed(const std::filesystem::path& path, bool link) const {
  if (!link) return {};
  std::error_code error;
  std::filesystem::path real = std::filesystem::weakly_canonical(path, error);
  if (error || !Contains(real) || !std::filesystem::is_regular_file(real, error)) return {true, {}};
  return {false, std::move(real)};
}

// Call with mutex_ held, as it adds to folders_. The first request lists the folder and later ones
// get the same result, including the answer that it lies outside.
AssetRoot::Folder& AssetRoot::FolderOf(std::string_view relative) const {
  auto [it, made] = folders_.try_emplace(std::string(relative));
  Folder& folder = it->second;
  if (!made) return folder;
  std::error_code error;
  // A folder that does not exist is no error here: it can count as inside, its listing fails and
  // `files` stays empty.
  folder.real = std::filesystem::weakly_canonical(root_ / it->first, error);
  folder.inside = !error && Contains(folder.real);
  if (!folder.inside) return folder;
  // The kind of each entry comes with the listing: a plain file needs no
  // further call, a link is followed once.
  for (std::filesystem::directory_iterator entry(folder.real, error), end; !error && entry != end;
       entry.increment(error)) {
    const bool link = entry->is_symlink(error);
    // Subfolders are left out; an address inside one is looked up under that folder's own name.
    if (!link && !entry->is_regular_file(error)) continue;
    folder.files.emplace(entry->path().filename().string(), Listed(entry->path(), link));
  }
  return folder;
}

AssetResult<std::filesystem::path> AssetRoot::Resolve(std::string_view address) const {
  using Result = AssetResult<std::filesystem::path>;
  std::string quoted = "\"" + std::string(address) + "\"";
  // Comes before any path is built, so a refused address never reaches the file system or the
  // folder cache.
  if (std::string problem = SyntaxProblem(address); !problem.empty()) {
    return Result::Fail("asset address " + quoted + " refused: " + problem);
  }
  const size_t slash = address.rfind('/');
  const std::string_view folderName = slash == std::string_view::npos ? std::string_view{} : address.substr(0, slash);
  const std::string name(slash == std::string_view::npos ? address : address.substr(slash + 1));
  std::filesystem::path file;
  {
    // Covers the lookup and a late addition alike, since both use the shared folder listing.
    std::lock_guard lock(mutex_);
    Folder& folder = FolderOf(folderName);
    if (!folder.inside) return Result::Fail("asset address " + quoted + " refused: it leads outside the asset root");
    auto it = folder.files.find(name);
    if (it == folder.files.end()) {
      // Not there when the folder was read: it may have come since.
      std::error_code error;
      const std::filesystem::path path = folder.real / name;
      // Looks at the entry itself without following a link, so that Listed gets to check where a
      // link leads. An address ending in a slash arrives at a folder here and is reported as not
      // found.
      const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
      if (error || !(std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status)))
        return Result::Fail("asset " + quoted + " not found under " + root_.string());
      // Kept, so the next request for it is answered from the listing. Names that are not found
      // are not kept, and are looked for again each time.
      it = folder.files.emplace(name, Listed(path, std::filesystem::is_symlink(status))).first;
    }
    if (it->second.refused)
      return Result::Fail("asset address " + quoted + " refused: it leads outside the asset root");
    // Copied while the lock is held, because the listing belongs to the shared cache.
    file = it->second.target.empty() ? folder.real / name : it->second.target;
  }
  return {std::move(file), {}};
}

}  // namespace platform

/*
 * Turns a build's asset tree into pack files and a manifest. WriteAssets gets the address-to-pack
 * map from PlanPacks, runs each file of the tree through PackPlan::PackOf, encodes what is kept on
 * worker threads, and then writes the packs one after another from memory. Encode chooses the
 * format; a find level's second half goes to PatchVisibly, which runs PatchSecondHalf once, looks
 * at the decoded result, and runs it again if a difference got lost. The workers share the file
 * list, but each entry belongs to one worker, and they only read the pairs and options. Survey
 * stands apart from this path and only measures codecs.
 */
#include "Packager.h"

#include "ContentSet.h"
#include "ShippedPairs.h"
#include "platform/core/MappedFile.h"
#include "platform/render/ImageFile.h"
#include "platform/render/JpegFile.h"
#include "platform/render/PackedImage.h"
#include "platform/render/WebpFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

namespace packager {
namespace {

namespace fs = std::filesystem;
using platform::PixelImage;

// Each item goes through a number and back, so that it compares equal to the keys PlanPacks builds
// with std::to_string: "101, 007,,9" gives "101", "7", "9". Empty items are dropped, and text that
// is no number becomes "0".
std::vector<std::string> SplitInts(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty()) out.push_back(std::to_string(std::atoll(item.c_str())));
  return out;
}

// A file that cannot be opened gives an empty string, not an error. The callers build on that: the
// JSON parses yield a discarded value and the scene's regex finds nothing.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Claims a find level's template and both halves for `pack`; the first claim holds.
void ClaimFindLevel(PackPlan& plan, const std::string& prefabId, const std::string& pack) {
  // The metadata lies beside the resources, not under them, so its address starts at meta/ while
  // the other three carry the prefix. Nothing here checks that the files exist; a claim without a
  // file is never looked up by the walk over the tree.
  const std::string r = kResources;
  for (const std::string& address :
       {r + "Prefab/Level/FindItem/LevelItem_" + prefabId + ".prefab", r + "Textures/FindLevel/find_" + prefabId + "_a.png",
        r + "Textures/FindLevel/find_" + prefabId + "_b.png", "meta/FindLevel/find_" + prefabId + ".json"})
    plan.claimed.emplace(address, pack);
}

// Claims a search scene's template, every picture it names, and the bar's
// silhouettes of its elements (Textures/SearchElement/<scene picture>_<n>.png).
void ClaimSearchScene(PackPlan& plan, const fs::path& resources, const std::string& prefab, const std::string& pack) {
  // Kept without the prefix because it serves twice: the claim needs kResources in front, while
  // `resources` already ends in that folder.
  const std::string address = "Prefab/Level/SearchLevel/" + prefab + ".prefab";
  plan.claimed.emplace(kResources + address, pack);
  const std::string text = ReadText(resources / address);
  static const std::regex kNamed("\"Assets/ResourcesTemp/([^\"]+)\"");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kNamed); it != std::sregex_iterator(); ++it) {
    const std::string named = (*it)[1];
    plan.claimed.emplace(kResources + named, pack);
    // 21 is the length of "Textures/SearchLevel/", so only a picture directly in that folder
    // counts as a scene picture. One in a subfolder is still claimed above, but brings no
    // silhouettes.
    if (named.starts_with("Textures/SearchLevel/") && named.ends_with(".png") &&
        named.find('/', 21) == std::string::npos) {
      // For a picture park.png the files sought are park_1.png, park_2.png and so on; the
      // underscore keeps the silhouettes of park2.png out.
      const std::string scene = fs::path(named).stem().string();
      // With an error code, a missing silhouette folder opens as an empty range instead of
      // throwing.
      std::error_code error;
      for (const auto& file : fs::directory_iterator(resources / "Textures/SearchElement", error))
        if (file.path().filename().string().starts_with(scene + "_") && file.path().extension() == ".png")
          plan.claimed.emplace(kResources + ("Textures/SearchElement/" + file.path().filename().string()), pack);
    }
  }
}

// Goes by folder alone and knows nothing of claims, so PackOf must look up the claims before
// asking here. The address is taken by value because the prefix is cut off the copy.
bool ChapterOwned(std::string address) {
  if (!address.starts_with(kResources)) return false;
  address.erase(0, std::string_view(kResources).size());
  return address.starts_with("Textures/FindLevel/") || address.starts_with("Prefab/Level/FindItem/") ||
         address.starts_with("Textures/SearchLevel/") || address.starts_with("Prefab/Level/SearchLevel/") ||
         address.starts_with("Textures/SearchElement/");
}

// Whether a picture is opaque enough for a codec without alpha: no pixel more
// than half transparent and at most one in a hundred not quite opaque (a find
// picture may have a seam row of a few dozen pixels at 200..250, which nobody
// sees over the view behind it).
constexpr uint8_t kNearlyOpaque = 128;
bool Opaque(const PixelImage& image) {
  size_t translucent = 0;
  // Starts at 3 and steps by 4 to visit only the alpha bytes.
  for (size_t i = 3; i < image.rgba.size(); i += 4) {
    if (image.rgba[i] < kNearlyOpaque) return false;
    translucent += image.rgba[i] != 255;
  }
  // Multiplied out to stay in integers: of 65536 pixels, 655 translucent ones pass (65500) and 656
  // do not (65600). A picture without pixels counts as opaque, so callers have to rule that out
  // first.
  return translucent * 100 <= image.rgba.size() / 4;
}

// From this many pixels, and in the boot pack (read at every start) at any
// size, a transparent picture ships banded (PackedImage.h) instead of as
// lossless WebP: WebP's decoder holds the whole picture, four bytes a pixel,
// beside what it gives (256 KiB and up here, four times a half-size
// picture's own pixels), and decodes several times slower; banded LZ4 holds
// one band and decodes at memory speed, for about twice the bytes (measured:
// +0.9 MiB over the package, all of it in the boot pack: the dialogue
// portraits, the players' heads, the atlases and the icons). The chapters'
// small pictures (the search bar's silhouettes) keep WebP's bytes.
constexpr size_t kBandedFrom = 256 * 256;

// Does no clamping: the rectangle must lie inside the picture, which PatchSecondHalf ensures by
// limiting its bounds before it calls this.
PixelImage Crop(const PixelImage& image, int x, int y, int width, int height) {
  PixelImage out{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
  for (int row = 0; row < height; ++row)
    std::copy_n(image.rgba.data() + (size_t(y + row) * image.width + x) * 4, size_t(width) * 4,
                out.rgba.data() + size_t(row) * width * 4);
  return out;
}

// The offset comes from a's width and is used for both pictures, so they must have the same size.
// Alpha is compared too.
bool SamePixel(const PixelImage& a, const PixelImage& b, int x, int y) {
  const size_t at = (size_t(y) * a.width + x) * 4;
  return std::equal(a.rgba.begin() + at, a.rgba.begin() + at + 4, b.rgba.begin() + at);
}

// A file of the shipped folder, ready to be laid into its pack.
struct Shipped {
  // Counted from the asset root, just as the walk in WriteAssets makes it, so the
  // Assets/ResourcesTemp/ prefix is part of it. The keys of the pairs and of the claims have the
  // same form.
  std::string address;  // relative to Assets/ResourcesTemp/
  std::string pack;
  std::vector<uint8_t> bytes;
  std::string format;  // "jpeg", "webp", "banded", "patched" or "" (the tree's own bytes)
  // If this is set, WriteAssets logs it, counts a failure and leaves the file out of its pack,
  // even when `bytes` has been filled.
  std::string error;
};

// Copies the bytes out, so that they outlive the mapping. A file that cannot be opened and an
// empty file both give an empty vector; a caller who cares has to tell them apart.
std::vector<uint8_t> FileBytes(const fs::path& path) {
  std::string error;
  auto mapped = platform::MappedFile::Open(path, &error);
  if (!mapped) return {};
  return {mapped->Bytes().begin(), mapped->Bytes().end()};
}

// An entry without a "rect" becomes a box of zero size rather than being skipped. Such a box
// covers no pixel, so it yields no patch.
std::vector<Box> Differences(const nlohmann::json& meta) {
  std::vector<Box> rects;
  for (const nlohmann::json& d : meta.value("differences", nlohmann::json::array())) {
    const nlohmann::json& r = d.value("rect", nlohmann::json::object());
    rects.push_back({r.value("x", 0.0), r.value("y", 0.0), r.value("width", 0.0), r.value("height", 0.0)});
  }
  return rects;
}

// The level spec's subtlety (content/levels/find_<id>.json); 2 when it cannot be read.
int SubtletyOf(const fs::path& levels, int id) {
  // Parsing without exceptions turns a missing or broken file into a discarded value, which is no
  // object and so falls through to the default.
  nlohmann::json spec =
      nlohmann::json::parse(ReadText(levels / ("find_" + std::to_string(id) + ".json")), nullptr, false);
  return spec.is_object() ? spec.value("subtlety", 2) : 2;
}

// Runs on a worker thread: it changes only `file` and reports trouble through file.error instead
// of the log. The order of the cases matters. A second half must be recognised before the codec is
// chosen, or an opaque one would ship as a JPEG of its own and no longer share its first half's
// pixels.
void Encode(Shipped& file, const std::map<std::string, nlohmann::json>& pairs, const Options& options) {
  const fs::path path = options.assets / file.address;
  if (!file.address.ends_with(".png")) {
    file.bytes = FileBytes(path);
    // An empty result is only an error if the file on disk has bytes; a truly empty file ships as
    // it is.
    if (file.bytes.empty() && fs::file_size(path) != 0) file.error = "cannot be read";
    return;
  }
  PixelImage image = platform::ImageFile::Load(path);
  if (image.Empty()) {
    file.error = "is not a picture";
    return;
  }
  // The keys are the addresses of second halves; "top" in the metadata names the first half
  // without the prefix.
  if (auto pair = pairs.find(file.address); pair != pairs.end()) {
    const std::string first = kResources + pair->second.value("top", std::string());
    PixelImage top = platform::ImageFile::Load(options.assets / first);
    if (top.width != image.width || top.height != image.height || !Opaque(top)) {
      file.error = "its first half " + first + " is missing, of another size or not opaque";
      return;
    }
    long stray = 0;
    // The level specs are looked up beside the tables: content/tables leads to content/levels.
    platform::PatchedImage patched =
        PatchVisibly(top, image, Differences(pair->second), first, options.jpegQuality,
                     SubtletyOf(options.tables / ".." / "levels", pair->second.value("id", 0)), &stray);
    file.bytes = patched.Encode();
    file.format = "patched";
    // One stray pixel is enough to keep the file out of the pack, since the patches would not
    // reproduce it.
    if (stray > 0)
      file.error = std::to_string(stray) + " pixels differ from the first half outside every difference";
    return;
  }
  // Opacity is asked first, so an opaque picture becomes JPEG in the boot pack too. Of the others,
  // 256 x 256 (65536 pixels) is banded in any pack, while 255 x 256 (65280) in a chapter's pack
  // becomes WebP.
  if (Opaque(image)) {
    file.bytes = platform::JpegFile::Encode(image, options.jpegQuality);
    file.format = "jpeg";
  } else if (size_t(image.width) * image.height >= kBandedFrom || file.pack == "boot") {
    file.bytes = platform::PackedImage::EncodeBands(image);
    file.format = "banded";
  } else {
    file.bytes = platform::WebpFile::Encode(image, 50, /*lossless=*/true);
    file.format = "webp";
  }
  if (file.bytes.empty()) file.error = "cannot be encoded";
}

}  // namespace

// The first rule that matches decides, from the narrowest to the widest. The build tree's own file
// types are refused even if something claims them, and "boot" is what remains under kResources
// once all other rules have passed.
std::string PackPlan::PackOf(const std::string& address) const {
  if (address.ends_with(".rgbz") || address.ends_with(".stamp")) return {};  // the build tree's own
  // Has to come before the meta/ and ChapterOwned rules below, which would refuse a claimed
  // level's marks and pictures.
  if (auto it = claimed.find(address); it != claimed.end()) return it->second;
  // Of the generator's metadata the game reads the sliced sprites' borders
  // and the find levels' marks (claimed with their levels).
  if (address.starts_with("meta/")) return address.starts_with("meta/UI/") ? "boot" : "";
  if (!address.starts_with(kResources)) return {};
  if (ChapterOwned(address)) return {};  // a level or scene nothing plays
  if (address.starts_with(kResources + std::string("Prefab/Demo/"))) return {};  // the engine's demo scene
  return "boot";
}

// Follows the tables from a chapter to its games, to their levels, to the prefab ids that name the
// files. The order of the three passes is a rule, because the first claim holds: a level that both
// a chapter and the versus pool use stays in the chapter's pack, and "versus" gets only what no
// chapter has claimed.
PackPlan PlanPacks(const fs::path& tablesDir, const fs::path& resources) {
  PackPlan plan;
  const contentlint::ContentSet content = contentlint::ContentSet::Load(tablesDir);
  const tables::TableData* chapters = content.Find("Chapters_Item");
  const tables::TableData* games = content.Find("ChapterGame_Item");
  const tables::TableData* levels = content.Find("Level_Item");
  const tables::TableData* searches = content.Find("SearchLevel_Item");
  const tables::TableData* pool = content.Find("LevelPool_Item");
  // A missing table gives a plan without claims, which WriteAssets takes as a failure before it
  // touches the output folder.
  if (!chapters || !games || !levels || !searches || !pool) return plan;
  std::map<std::string, std::string> prefabOfLevel, levelOfGame;
  for (const auto& row : levels->rows)
    prefabOfLevel[std::to_string(levels->Int(row, "ID"))] = std::to_string(levels->Int(row, "PrefabItemId"));
  for (const auto& row : games->rows)
    levelOfGame[std::to_string(games->Int(row, "ID"))] = std::to_string(games->Int(row, "ChapteLevelID"));
  for (const auto& row : chapters->rows) {
    const std::string pack = "chapter" + std::to_string(chapters->Int(row, "ID"));
    // A game without a level, or a level without a prefab, is passed over silently; its files then
    // stay unclaimed and are not shipped.
    for (const std::string& game : SplitInts(chapters->Text(row, "ChapterContent")))
      if (auto level = levelOfGame.find(game); level != levelOfGame.end())
        if (auto prefab = prefabOfLevel.find(level->second); prefab != prefabOfLevel.end())
          ClaimFindLevel(plan, prefab->second, pack);
  }
  for (const auto& row : searches->rows)
    ClaimSearchScene(plan, resources, searches->Text(row, "PrefabName"),
                     "chapter" + std::to_string(searches->Int(row, "ChapterID")));
  // The pool names levels directly, so the step through the games falls away.
  for (const auto& row : pool->rows) {
    const std::string level = std::to_string(pool->Int(row, "LevelContain"));
    if (auto prefab = prefabOfLevel.find(level); prefab != prefabOfLevel.end())
      ClaimFindLevel(plan, prefab->second, "versus");
  }
  return plan;
}

// Works in two passes: patch every rectangle as JPEG, decode the result as the game would see it,
// and mark the rectangles whose difference no longer shows. Only if one is marked are the patches
// built anew.
platform::PatchedImage PatchVisibly(const PixelImage& first, const PixelImage& second,
                                    const std::vector<Box>& rects, const std::string& baseAddress, int quality,
                                    int subtlety, long* stray) {
  std::vector<bool> exact(rects.size(), false);
  std::string why;
  // Encoded at the same quality as the first half's own file in Encode, so that the patches are
  // fitted to the pixels they will really lie on.
  PixelImage shipped = platform::JpegFile::Decode(platform::JpegFile::Encode(first, quality), false, &why);
  platform::PatchedImage patched =
      PatchSecondHalf(first, second, shipped, rects, baseAddress, quality, exact, stray);
  PixelImage decoded = patched.Apply(shipped, false, &why);
  bool again = false;
  for (size_t d = 0; d < rects.size(); ++d) {
    const Box& r = rects[d];
    if (!contentlint::DifferenceShows(shipped, decoded, {r.x, r.y, r.width, r.height}, subtlety)) again = exact[d] = true;
  }
  // The second run builds all patches again, but only those marked in `exact` change format. It
  // counts the same stray pixels, since these depend on the halves and rectangles alone.
  return again ? PatchSecondHalf(first, second, shipped, rects, baseAddress, quality, exact, stray) : patched;
}

// Both halves must have the same size, which Encode checks before it comes here. The patches are
// in the order of the rectangles, but a rectangle without a difference adds none, so the indices
// of the two lists need not agree.
platform::PatchedImage PatchSecondHalf(const PixelImage& first, const PixelImage& second,
                                       const PixelImage& shippedFirst, const std::vector<Box>& rects,
                                       const std::string& baseAddress, int quality, const std::vector<bool>& exact,
                                       long* stray) {
  platform::PatchedImage patched{first.width, first.height, baseAddress, {}};
  // One mark per pixel, shared by all rectangles, so that overlapping ones do no harm and strays
  // can be counted once at the end.
  std::vector<uint8_t> covered(size_t(first.width) * first.height, 0);
  for (size_t d = 0; d < rects.size(); ++d) {
    const Box& r = rects[d];
    // Inwards to even pixels, so the patch halves exactly and never reaches outside its rectangle.
    auto even = [](double v, bool up) { return 2 * static_cast<int>(up ? std::ceil(v / 2) : std::floor(v / 2)); };
    // With x = 10.3 and width 20.4 the right edge is 30.7, so x0 = 12 and x1 = 30, and columns 12
    // to 29 are covered. A differing pixel in column 11 is then outside and counts as stray.
    const int x0 = std::max(0, even(r.x, true)), y0 = std::max(0, even(r.y, true));
    const int x1 = std::min(first.width & ~1, even(r.x + r.width, false));
    const int y1 = std::min(first.height & ~1, even(r.y + r.height, false));
    // Where the halves differ inside it, out to even pixels again.
    int minX = x1, minY = y1, maxX = x0 - 1, maxY = y0 - 1;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        covered[size_t(y) * first.width + x] = 1;
        if (SamePixel(first, second, x, y)) continue;
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
    // The bounds start crossed: with x0 = 12 and x1 = 30, minX begins at 30 and maxX at 11, and
    // they stay so if no pixel differs.
    if (maxX < minX) continue;  // nothing differs here
    const int px = minX & ~1, py = minY & ~1;
    // If the differing columns are 13 to 20, px is 12 and the end is 22, giving a width of 10. The
    // limit to x1 and y1 keeps the patch inside its rectangle.
    const int pw = std::min(x1, (maxX + 2) & ~1) - px, ph = std::min(y1, (maxY + 2) & ~1) - py;
    PixelImage pixels = Crop(second, px, py, pw, ph);
    // A shipped half of another size, such as one that did not decode, skips the correction; the
    // patch then holds the second half's pixels as they are.
    if (shippedFirst.width == first.width && shippedFirst.height == first.height) {
      const PixelImage a = Crop(first, px, py, pw, ph), shipped = Crop(shippedFirst, px, py, pw, ph);
      // With first = 100, second = 130 and shipped = 97 the patch gets 127: the difference of 30
      // is kept, and where the halves agree the shipped pixel comes out itself. The sum is done in
      // int, so it can leave 0 to 255 and needs the clamp before it is narrowed.
      for (size_t i = 0; i < pixels.rgba.size(); ++i)
        pixels.rgba[i] = static_cast<uint8_t>(std::clamp(shipped.rgba[i] + pixels.rgba[i] - a.rgba[i], 0, 255));
    }
    // `exact` may be shorter than the list of rectangles; those beyond its end are encoded as
    // JPEG.
    patched.patches.push_back({px, py, pw, ph,
                               d < exact.size() && exact[d] ? platform::WebpFile::Encode(pixels, 50, true)
                                                            : platform::JpegFile::Encode(pixels, quality)});
  }
  long outside = 0;
  for (int y = 0; y < first.height; ++y)
    for (int x = 0; x < first.width; ++x)
      if (!covered[size_t(y) * first.width + x] && !SamePixel(first, second, x, y)) ++outside;
  if (stray != nullptr) *stray = outside;
  return patched;
}

// Everything is encoded in memory before the old output is removed, so the whole package's bytes
// are held at once. Zero means that all went well; tables without claims return 1 and leave the
// old output alone.
int WriteAssets(const Options& options, std::ostream& log) {
  const fs::path resources = options.assets / kResources;
  const PackPlan plan = PlanPacks(options.tables, resources);
  if (plan.claimed.empty()) {
    log << "packager: the tables in " << options.tables << " name no chapter, level or scene\n";
    return 1;
  }
  // Each find level's second half, by its address, with its metadata.
  std::map<std::string, nlohmann::json> pairs;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(options.assets / "meta" / "FindLevel", error)) {
    nlohmann::json meta = nlohmann::json::parse(ReadText(entry.path()), nullptr, false);
    // The prefix is added so that the key equals the address the walk below gives the same file.
    // Metadata that does not parse or has no "bottom" is skipped.
    if (meta.is_object() && meta.contains("bottom")) pairs[kResources + meta["bottom"].get<std::string>()] = meta;
  }
  std::vector<Shipped> files;
  std::vector<std::string> loose;  // the faces, which the text rasterizer opens as files
  for (const auto& entry : fs::recursive_directory_iterator(options.assets, error)) {
    if (!entry.is_regular_file()) continue;
    // The generic form has forward slashes on every platform, which the prefix tests and the
    // claims rely on.
    const std::string address = entry.path().lexically_relative(options.assets).generic_string();
    if (address.starts_with(kResources + std::string("Font/"))) {
      if (options.boldFace || address.find("Bold") == std::string::npos) loose.push_back(address);
      continue;
    }
    const std::string pack = plan.PackOf(address);
    if (!pack.empty()) files.push_back({address, pack, {}, {}, {}});
  }
  // The write loop below needs the files of a pack side by side. Sorting by address as well makes
  // the layout independent of the order in which the file system lists a folder.
  std::sort(files.begin(), files.end(), [](const Shipped& a, const Shipped& b) {
    return std::tie(a.pack, a.address) < std::tie(b.pack, b.address);
  });
  // Each worker draws its next index here, so no file is encoded twice and a slow picture holds up
  // only its own thread. The list must not grow or shrink while they run.
  std::atomic<size_t> next = 0;
  std::vector<std::thread> workers;
  for (int t = 0; t < std::max(1, options.threads); ++t)
    workers.emplace_back([&] {
      for (size_t i; (i = next++) < files.size();) Encode(files[i], pairs, options);
    });
  // Nothing may read the results before this point; the joins also make the workers' writes
  // visible to this thread.
  for (std::thread& worker : workers) worker.join();

  fs::remove_all(options.out, error);
  fs::create_directories(options.out, error);
  int failures = 0;
  nlohmann::json manifest = {{"format", 1}, {"packs", nlohmann::json::array()}, {"files", nlohmann::json::array()}};
  // Only the inner loop moves `i` on; one turn here writes one pack, and the next begins at the
  // first file of another.
  for (size_t i = 0; i < files.size();) {
    const std::string pack = files[i].pack;
    std::ofstream out(options.out / (pack + ".pack"), std::ios::binary | std::ios::trunc);
    nlohmann::json listed = nlohmann::json::array();
    uint64_t offset = 0;
    for (; i < files.size() && files[i].pack == pack; ++i) {
      const Shipped& file = files[i];
      // A failed file leaves no gap, as the offset stays put: sizes 100, failed, 50 give offsets 0
      // and 100 and a pack of 150 bytes.
      if (!file.error.empty()) {
        log << "packager: " << file.address << " " << file.error << "\n";
        ++failures;
        continue;
      }
      out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
      nlohmann::json item = {{"address", file.address}, {"offset", offset}, {"size", file.bytes.size()}};
      if (!file.format.empty()) item["format"] = file.format;
      listed.push_back(std::move(item));
      offset += file.bytes.size();
    }
    // Flushing brings out write errors that were still hidden in the stream's buffer.
    if (!out.flush()) {
      log << "packager: cannot write " << (options.out / (pack + ".pack")) << "\n";
      ++failures;
    }
    manifest["packs"].push_back({{"name", pack}, {"file", pack + ".pack"}, {"size", offset}, {"files", listed}});
  }
  for (const std::string& address : loose) {
    const fs::path target = options.out / address;
    fs::create_directories(target.parent_path(), error);
    if (!fs::copy_file(options.assets / address, target, fs::copy_options::overwrite_existing, error)) {
      log << "packager: cannot copy " << address << ": " << error.message() << "\n";
      ++failures;
    }
    manifest["files"].push_back({{"address", address}, {"size", fs::file_size(target, error)}});
  }
  // Without indentation: a quarter fewer bytes for every start to read (`jq .` shows it laid out).
  std::ofstream(options.out / "manifest.json", std::ios::binary | std::ios::trunc) << manifest.dump() << "\n";
  return failures;
}

// Every picture is loaded once to sort it by opacity, but only its path is kept; the sampled ones
// are loaded again for each candidate.
void Survey(const fs::path& assets, int sample, std::ostream& out) {
  using Clock = std::chrono::steady_clock;
  const fs::path resources = assets / kResources;
  std::vector<fs::path> opaque, clear;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(resources, error))
    if (entry.path().extension() == ".png") {
      PixelImage image = platform::ImageFile::Load(entry.path());
      if (!image.Empty()) (Opaque(image) ? opaque : clear).push_back(entry.path());
    }
  auto every = [&](std::vector<fs::path>& list) {
    std::sort(list.begin(), list.end());
    std::vector<fs::path> picked;
    // The step is rounded down, so `sample` is approximate: 100 pictures with a sample of 30 give
    // a step of 3 and 34 picks. A list shorter than the sample is taken whole.
    const size_t step = std::max<size_t>(1, list.size() / std::max(1, sample));
    for (size_t i = 0; i < list.size(); i += step) picked.push_back(list[i]);
    return picked;
  };
  struct Candidate {
    std::string name;
    std::function<std::vector<uint8_t>(const PixelImage&)> encode;
  };
  // A candidate without an encoder stands for the PNG file itself, whose bytes are read from disk.
  const std::vector<Candidate> candidates = {
      {"png (the tree's)", nullptr},
      {"jpeg q80 4:2:0", [](const PixelImage& i) { return platform::JpegFile::Encode(i, 80); }},
      {"jpeg q85 4:2:0", [](const PixelImage& i) { return platform::JpegFile::Encode(i, 85); }},
      {"jpeg q90 4:2:0", [](const PixelImage& i) { return platform::JpegFile::Encode(i, 90); }},
      {"jpeg q85 4:4:4", [](const PixelImage& i) { return platform::JpegFile::Encode(i, 85, true); }},
      {"webp q80", [](const PixelImage& i) { return platform::WebpFile::Encode(i, 80, false); }},
      {"webp q90", [](const PixelImage& i) { return platform::WebpFile::Encode(i, 90, false); }},
      {"webp lossless", [](const PixelImage& i) { return platform::WebpFile::Encode(i, 50, true); }},
  };
  for (auto [label, list] : {std::pair{"opaque", every(opaque)}, std::pair{"with transparency", every(clear)}}) {
    out << label << " pictures, " << list.size() << " of the tree's\n";
    for (const Candidate& candidate : candidates) {
      double bytes = 0, full = 0, half = 0, worst = 0, megapixels = 0;
      for (const fs::path& path : list) {
        PixelImage image = platform::ImageFile::Load(path);
        std::vector<uint8_t> encoded = candidate.encode ? candidate.encode(image) : FileBytes(path);
        bytes += static_cast<double>(encoded.size());
        megapixels += image.width * double(image.height) / 1e6;
        std::string why;
        // Only decoding is timed; loading and encoding are already done. The half-size decode is a
        // run of its own, and its picture is thrown away.
        auto t0 = Clock::now();
        platform::ScaledImage back = platform::ImageFile::DecodeScaled(encoded, false, &why);
        auto t1 = Clock::now();
        platform::ImageFile::DecodeScaled(encoded, true, &why);
        auto t2 = Clock::now();
        full += std::chrono::duration<double, std::milli>(t1 - t0).count();
        half += std::chrono::duration<double, std::milli>(t2 - t1).count();
        // A decode that failed or gave another size adds nothing to the error, though its bytes
        // and time still count.
        if (back.image.rgba.size() == image.rgba.size()) {
          // Mean absolute error over the colour of visible pixels.
          double sum = 0, n = 0;
          for (size_t i = 0; i < image.rgba.size(); i += 4) {
            // The colour of a fully transparent pixel is never seen, so a codec may change it
            // without being charged.
            if (image.rgba[i + 3] == 0) continue;
            for (int c = 0; c < 3; ++c) sum += std::abs(int(image.rgba[i + c]) - int(back.image.rgba[i + c]));
            n += 3;
          }
          // This is the worst picture's mean, not the worst pixel. A picture with no visible pixel
          // counts as 0.
          worst = std::max(worst, n > 0 ? sum / n : 0);
        }
      }
      char line[200];
      // Times are divided by the pixels of the whole sample, so large pictures weigh more. The
      // tiny lower bound avoids dividing by zero when the list is empty.
      std::snprintf(line, sizeof line, "  %-18s %8.1f KiB  %6.1f ms/MP full  %6.1f ms/MP half  worst mean error %.2f\n",
                    candidate.name.c_str(), bytes / 1024, full / std::max(megapixels, 1e-9),
                    half / std::max(megapixels, 1e-9), worst);
      out << line;
    }
  }
}

}  // namespace packager

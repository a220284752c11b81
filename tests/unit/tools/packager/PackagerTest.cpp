// The shipped game's pieces: packs read through the asset root, the shipping
// codecs, and a find level's second half stored as patches on its first,
// checked by contentlint's shipped-pairs check (which must also catch a
// second half encoded on its own).
#include "Packager.h"
#include "ShippedPairs.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/PackFetch.h"
#include "platform/render/JpegFile.h"
#include "platform/render/PackedImage.h"
#include "platform/render/PatchedImage.h"
#include "platform/render/WebpFile.h"
#include "tablec/ScratchDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::PixelImage;

// Both sides are even, so halving gives exactly 160 x 120.
constexpr int kWidth = 320, kHeight = 240;
// Covers x 100 to 163 and y 60 to 107; the blocks painted by the tests below lie inside it.
const packager::Box kDifference{100, 60, 64, 48};

// A busy, opaque picture: gradients and a pattern, which a lossy codec cannot keep exactly.
PixelImage Scene() {
  // Four bytes a pixel, RGBA, row by row from the top; the loops below compute each pixel's
  // address from that.
  PixelImage image{kWidth, kHeight, std::vector<uint8_t>(size_t(kWidth) * kHeight * 4)};
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* p = image.rgba.data() + (size_t(y) * kWidth + x) * 4;
      // The formulas stay within a byte: red reaches 254 at x = 319, green at most 90 + 79 = 169,
      // and blue is kept below 251 by the remainder.
      p[0] = static_cast<uint8_t>(x * 255 / kWidth);
      p[1] = static_cast<uint8_t>(((x / 7 + y / 5) % 2) * 90 + y / 3);
      p[2] = static_cast<uint8_t>((x * y) % 251);
      // Opaque throughout, since JPEG cannot store alpha.
      p[3] = 255;
    }
  return image;
}

// The scene with a red block painted inside the difference rectangle.
PixelImage Changed(int red = 230) {
  // The block spans x 110 to 149 and y 70 to 99, so there are unchanged pixels between it and each
  // edge of kDifference. PatchSecondHalfTest expects its patch to start at this corner.
  PixelImage image = Scene();
  for (int y = 70; y < 100; ++y)
    for (int x = 110; x < 150; ++x) {
      uint8_t* p = image.rgba.data() + (size_t(y) * kWidth + x) * 4;
      p[0] = static_cast<uint8_t>(red), p[1] = 20, p[2] = 30;
    }
  return image;
}

// A shipped folder of one pack ("level") holding the two halves, with the
// generator's metadata and the level's spec beside it, as the check reads them.
struct ShippedLevel {
  // Must stay the first member: members are initialised in the order they are declared, and the
  // three paths below are built from it.
  ScratchDir dir;
  fs::path shipped = dir.path() / "package";
  fs::path assets = dir.path() / "assets";
  fs::path levels = dir.path() / "levels";

  // Takes the two halves already encoded, so a test can pair any kind of second half with the
  // first. Nothing is checked here; the check runs in Problems.
  ShippedLevel(const std::vector<uint8_t>& first, const std::vector<uint8_t>& second) {
    fs::create_directories(shipped);
    fs::create_directories(assets / "meta" / "FindLevel");
    fs::create_directories(levels);
    // The halves lie back to back with no gap, so the second one starts at offset first.size() and
    // the pack's size is the sum of both.
    std::ofstream pack(shipped / "level.pack", std::ios::binary);
    pack.write(reinterpret_cast<const char*>(first.data()), static_cast<std::streamsize>(first.size()));
    pack.write(reinterpret_cast<const char*>(second.data()), static_cast<std::streamsize>(second.size()));
    pack.close();
    nlohmann::json files = {{{"address", "Assets/ResourcesTemp/Textures/FindLevel/find_7_a.png"}, {"offset", 0},
                             {"size", first.size()}},
                            {{"address", "Assets/ResourcesTemp/Textures/FindLevel/find_7_b.png"},
                             {"offset", first.size()},
                             {"size", second.size()}}};
    nlohmann::json manifest = {
        {"format", 1},
        {"packs", {{{"name", "level"}, {"file", "level.pack"}, {"size", first.size() + second.size()}, {"files", files}}}}};
    std::ofstream(shipped / "manifest.json") << manifest.dump();
    // The metadata names the pictures without the "Assets/ResourcesTemp/" that their addresses in
    // the manifest start with.
    nlohmann::json meta = {{"id", 7},
                           {"top", "Textures/FindLevel/find_7_a.png"},
                           {"bottom", "Textures/FindLevel/find_7_b.png"},
                           {"differences",
                            {{{"rect",
                               {{"x", kDifference.x}, {"y", kDifference.y}, {"width", kDifference.width},
                                {"height", kDifference.height}}}}}}};
    std::ofstream(assets / "meta" / "FindLevel" / "find_7.json") << meta.dump();
    std::ofstream(levels / "find_7.json") << R"({"id": 7, "subtlety": 2})";
  }

  // Runs the whole check again on each call and keeps only the messages, so a test that looks at
  // several of them stores the result first.
  std::vector<std::string> Problems() const {
    std::vector<std::string> out;
    for (const contentlint::Finding& f : contentlint::CheckShippedPairs(shipped, assets, levels))
      out.push_back(f.message);
    return out;
  }
};

// Builds the second half as patches on Scene(). The address passed in must be the one the manifest
// gives the first half, since the patched file names its base by it.
std::vector<uint8_t> Patched(const PixelImage& second, int quality = packager::kJpegQuality) {
  // Starts at -1, so that finding 0 afterwards proves the call set it and found no changed pixel
  // outside the rectangle.
  long stray = -1;
  platform::PatchedImage patched =
      packager::PatchVisibly(Scene(), second, {kDifference}, "Assets/ResourcesTemp/Textures/FindLevel/find_7_a.png",
                             quality, 2, &stray);
  EXPECT_EQ(stray, 0);
  return patched.Encode();
}

// The good case: the first half is a JPEG and the second holds only patches, so both show the same
// decoded pixels outside the rectangle.
TEST(ShippedPairsTest, PatchedSecondHalfSharesEveryPixelOutsideAndKeepsTheDifference) {
  ShippedLevel level(platform::JpegFile::Encode(Scene(), packager::kJpegQuality), Patched(Changed()));
  // The text after << is evaluated only when the expectation fails, and then the list has a first
  // entry to show.
  EXPECT_TRUE(level.Problems().empty()) << level.Problems().front();

  // The loader gives the second half at full and at half size, each the first half's size.
  const platform::AssetRoot root(level.shipped);
  for (bool halve : {false, true}) {
    auto second = platform::DecodePicture(root, "Assets/ResourcesTemp/Textures/FindLevel/find_7_b.png", halve);
    ASSERT_TRUE(second) << second.error;
    // Width times scale gives the full width either way: 160 * 2 or 320 * 1. Code placing the
    // picture can therefore work in full-size pixels.
    EXPECT_EQ(second.value->image.width * second.value->scale, kWidth);
    EXPECT_EQ(second.value->scale, halve ? 2 : 1);
  }
}

// JPEG compresses in blocks, so repainting part of the picture also changes pixels around it. Two
// separate encodings then differ beyond the rectangle, although the scenes they came from do not.
TEST(ShippedPairsTest, SecondHalfEncodedOnItsOwnFails) {
  ShippedLevel level(platform::JpegFile::Encode(Scene(), packager::kJpegQuality),
                     platform::JpegFile::Encode(Changed(), packager::kJpegQuality));
  const std::vector<std::string> problems = level.Problems();
  // Stops the test on an empty list, as front() below needs an entry.
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems.front().find("differ from the first half outside the differences"), std::string::npos)
      << problems.front();
}

TEST(ShippedPairsTest, DifferenceThatNoLongerShowsFails) {
  // A patch of the first half's own pixels: the second half matches everywhere, so nothing shows.
  PixelImage shipped = platform::JpegFile::Decode(platform::JpegFile::Encode(Scene(), 85), false, nullptr);
  // As large as the block of Changed, and cut from the same place, but taken from the decoded
  // first half.
  PixelImage crop{40, 30, std::vector<uint8_t>(40 * 30 * 4)};
  for (int y = 0; y < 30; ++y)
    std::copy_n(shipped.rgba.data() + (size_t(70 + y) * kWidth + 110) * 4, 40 * 4, crop.rgba.data() + y * 40 * 4);
  // Put together by hand, because the packager cuts its patches to where the halves differ, and
  // here they do not differ at all.
  platform::PatchedImage washedOut{kWidth, kHeight, "Assets/ResourcesTemp/Textures/FindLevel/find_7_a.png", {}};
  // The last argument asks for lossless WebP, so the crop decodes to exactly the pixels it was
  // taken from.
  washedOut.patches.push_back({110, 70, 40, 30, platform::WebpFile::Encode(crop, 50, true)});
  // Quality 85 has to match the encoding the crop came from; otherwise the first half would decode
  // to other pixels and the patch would show.
  ShippedLevel level(platform::JpegFile::Encode(Scene(), 85), washedOut.Encode());
  const std::vector<std::string> problems = level.Problems();
  // Exactly one problem: with both halves equal everywhere, the rule about pixels outside the
  // rectangle has nothing to report.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems.front().find("clearly changed pixels once decoded"), std::string::npos) << problems.front();
}

// Covers the choice between a lossy and a lossless patch, made by whether the change is still
// visible after decoding.
TEST(ShippedPairsTest, FaintDifferenceIsPatchedLosslesslyWhereJpegWouldLoseIt) {
  // A block only a little redder than the scene: at a low quality the JPEG patch would blur it away.
  const PixelImage faint = [] {
    PixelImage image = Scene();
    for (int y = 64; y < 104; ++y)
      for (int x = 104; x < 160; ++x) {
        uint8_t* p = image.rgba.data() + (size_t(y) * kWidth + x) * 4;
        // At x = 104 the red goes from 82 to 116. The brightest column of the block, x = 159, goes
        // from 126 to 160, so the limit of 255 is not reached and the difference is 34 throughout.
        p[0] = static_cast<uint8_t>(std::min(255, p[0] + 34));
      }
    return image;
  }();
  // Both halves use quality 50 in place of the packager's own, which is low enough to put the
  // faint block at risk.
  ShippedLevel level(platform::JpegFile::Encode(Scene(), 50), Patched(faint, 50));
  EXPECT_TRUE(level.Problems().empty()) << level.Problems().front();
}

// Works on PatchSecondHalf directly, to see the patch's position and the count of stray pixels,
// which the check on a shipped folder does not show.
TEST(PatchSecondHalfTest, PatchStaysInsideItsRectangleOnEvenPixels) {
  long stray = -1;
  const packager::Box odd{101, 61, 63, 47};  // rounded inwards: 102..164 x 62..108
  platform::PatchedImage patched = packager::PatchSecondHalf(Scene(), Changed(), {}, {odd}, "a.png", 85, {}, &stray);
  ASSERT_EQ(patched.patches.size(), 1u);
  const platform::ImagePatch& p = patched.patches.front();
  // No remainder is negative for a patch inside the picture, so the sum is 0 only if position and
  // size are all even.
  EXPECT_EQ(p.x % 2 + p.y % 2 + p.width % 2 + p.height % 2, 0);
  EXPECT_GE(p.x, 102);
  EXPECT_LE(p.x + p.width, 164);
  EXPECT_EQ(std::pair(p.x, p.y), std::pair(110, 70));  // cut to where the halves differ
  EXPECT_EQ(stray, 0);
  // A change outside every rectangle is counted, not shipped.
  PixelImage astray = Changed();
  // Changes the red of the single pixel (5, 5), far from the rectangle: 3 becomes 67.
  astray.rgba[(size_t(5) * kWidth + 5) * 4] ^= 0x40;
  packager::PatchSecondHalf(Scene(), astray, {}, {odd}, "a.png", 85, {}, &stray);
  // The one pixel is counted and the call still returns, so it is up to the caller to look at the
  // count.
  EXPECT_EQ(stray, 1);
}

// Starts from a file that parses and damages it one way at a time, so each refusal comes from that
// one change.
TEST(PatchedImageTest, DamagedFilesAreRefused) {
  // A 4 x 4 patch at (2, 2) on an 8 x 8 picture: even numbers, and well inside, as the format
  // asks.
  platform::PatchedImage good{8, 8, "base.png", {{2, 2, 4, 4, platform::WebpFile::Encode(PixelImage{4, 4, std::vector<uint8_t>(64, 9)}, 50, true)}}};
  const std::vector<uint8_t> bytes = good.Encode();
  std::string why;
  ASSERT_TRUE(platform::PatchedImage::Parse(bytes, &why)) << why;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> odd = bytes;
  // Byte 28 goes from 2 to 3; the patch still fits the picture, so only the odd position can be
  // the reason to refuse it.
  odd[4 + 12 + 8 + 4] = 3;  // the patch's x
  std::vector<uint8_t> outside = bytes;
  // Byte 36, eight further on, goes from 4 to 8. The width stays even, but the patch would end at
  // 10.
  outside[4 + 12 + 8 + 4 + 8] = 8;  // the patch's width: 2 + 8 > 8
  // A file with one byte too many is refused just like one that is too short, so the length must
  // match exactly.
  const std::vector<Case> cases = {
      {"cut short", {bytes.begin(), bytes.end() - 5}},
      {"padded", [&] { auto b = bytes; b.push_back(0); return b; }()},
      {"odd pixels", odd},
      {"outside the picture", outside},
      {"no magic", {bytes.begin() + 1, bytes.end()}},
  };
  for (const Case& c : cases) EXPECT_FALSE(platform::PatchedImage::Parse(c.bytes, &why)) << c.name;
  // A base of the wrong size is refused, not drawn over.
  EXPECT_TRUE(good.Apply(PixelImage{6, 8, std::vector<uint8_t>(6 * 8 * 4)}, false, &why).Empty());
}

// Runs the codecs without any pack: lossy pictures at half size, lossless WebP byte for byte, and
// input that cannot be decoded.
TEST(ShippingCodecsTest, HalfSizeDecodingAndLosslessWebp) {
  const PixelImage scene = Scene();
  std::string why;
  // Both formats go through the same DecodeScaled, which is not told which one it gets and must
  // see it from the bytes.
  for (const auto& bytes : {platform::JpegFile::Encode(scene, 85), platform::WebpFile::Encode(scene, 80, false)}) {
    platform::ScaledImage half = platform::ImageFile::DecodeScaled(bytes, true, &why);
    EXPECT_EQ(std::pair(half.image.width, half.image.height), std::pair(kWidth / 2, kHeight / 2)) << why;
    EXPECT_EQ(half.scale, 2);
    EXPECT_EQ(platform::ImageFile::DecodeScaled(bytes, false, &why).image.width, kWidth);
  }
  PixelImage clear = scene;
  // Clears the alpha of every fourth pixel: 16 bytes are four pixels, and index 3 is the first
  // alpha.
  for (size_t i = 3; i < clear.rgba.size(); i += 16) clear.rgba[i] = 0;
  // Compares the colour under the clear pixels too. WebP encoders may drop that colour even in
  // lossless mode, so the encoder has to be set to keep it.
  EXPECT_EQ(platform::WebpFile::Decode(platform::WebpFile::Encode(clear, 50, true), false, &why).rgba, clear.rgba);
  // Even sides: decoded whole and halved as the banded pictures are; odd ones by libwebp's scaler, rounded
  // up.
  EXPECT_EQ(platform::WebpFile::Decode(platform::WebpFile::Encode(clear, 50, true), true, &why).rgba,
            platform::PackedImage::HalfOf(clear).rgba);
  // Half of 5 x 3 rounded up is 3 x 2; rounding down would lose the last column and row.
  const PixelImage odd{5, 3, std::vector<uint8_t>(5 * 3 * 4, 200)};
  const PixelImage oddHalf =
      platform::WebpFile::Decode(platform::WebpFile::Encode(odd, 50, true), true, &why);
  EXPECT_EQ(std::pair(oddHalf.width, oddHalf.height), std::pair(3, 2));
  // Starts like a JPEG but ends at once: the decoder has to return an empty image when it fails
  // later than the signature.
  EXPECT_TRUE(platform::JpegFile::Decode(std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0}, false, &why).Empty());
  EXPECT_TRUE(platform::WebpFile::Decode(std::vector<uint8_t>(20, 0), false, &why).Empty());
}

// --- packs ---

struct PackFolder {
  ScratchDir dir;
  // Replaces a file that is already there, which the tests below use to change a pack after its
  // manifest was read. It makes no folders, so a subfolder has to exist first. The stream closes
  // at the end of the statement, so the file is complete when the call returns.
  void Write(const std::string& file, const std::string& text) const {
    std::ofstream(dir.path() / file, std::ios::binary) << text;
  }
};

TEST(PackRootTest, ReadsFilesFromTheirPackOpeningAPackOnlyWhenNeeded) {
  PackFolder folder;
  // Holds two files of five bytes: "hello" at offset 0 and "world" at offset 5. The manifest lists
  // them in the opposite order, so a reader has to go by the offsets.
  folder.Write("boot.pack", "helloworld");
  folder.Write("chapter1.pack", "level");
  folder.Write("manifest.json", R"({"format": 1, "packs": [
      {"name": "boot", "file": "boot.pack", "size": 10, "files": [
          {"address": "Assets/b.txt", "offset": 5, "size": 5}, {"address": "Assets/a.txt", "offset": 0, "size": 5}]},
      {"name": "chapter1", "file": "chapter1.pack", "size": 5, "files": [
          {"address": "Assets/c.txt", "offset": 0, "size": 5}]}]})");
  fs::create_directories(folder.dir.path() / "Assets");
  folder.Write("Assets/loose.otf", "face");
  const platform::AssetRoot root(folder.dir.path());
  ASSERT_TRUE(root.Packed());
  EXPECT_TRUE(root.Has("Assets/c.txt"));
  EXPECT_TRUE(root.OpenedPacks().empty());  // knowing what is there opens nothing

  // The loader has a root of its own, so the packs it opens are looked up through loader.Root()
  // and not through the one above.
  platform::AssetLoader loader(folder.dir.path(), nullptr, nullptr);
  EXPECT_EQ(loader.Load<std::string>("Assets/b.txt").value, "world");
  EXPECT_EQ(loader.Load<std::string>("Assets/a.txt").value, "hello");
  // Two files were read from boot but it is listed once, and chapter1 is still closed.
  EXPECT_EQ(loader.Root().OpenedPacks(), std::vector<std::string>{"boot"});
  EXPECT_EQ(loader.Load<std::string>("Assets/loose.otf").value, "face");  // files beside the packs still read
  EXPECT_FALSE(loader.Load<std::string>("Assets/missing.txt"));
  EXPECT_EQ(loader.Load<std::string>("Assets/c.txt").value, "level");
  // Neither the loose file nor the missing one added a pack; only reading c.txt opened chapter1.
  EXPECT_EQ(loader.Root().OpenedPacks(), (std::vector<std::string>{"boot", "chapter1"}));
}

// A pack that changed after the manifest was read (cut short on disk, or a
// browser's download that came back short) is refused when it is opened,
// with a reason, and the next read tries again.
TEST(PackRootTest, PackOfTheWrongSizeIsRefusedWhenOpened) {
  PackFolder folder;
  folder.Write("p.pack", "abcd");
  folder.Write("manifest.json", R"({"packs": [{"name": "p", "file": "p.pack", "size": 4,
      "files": [{"address": "a", "offset": 0, "size": 2}]}]})");
  // The root has to be built while the pack still has its 4 bytes, since a wrong size at this
  // point would make it refuse the manifest, as DamagedManifestReadsNoPack shows.
  const platform::AssetRoot root(folder.dir.path());
  ASSERT_TRUE(root.Packed());
  // The two bytes wanted are still there at offset 0; the pack is refused for its total size, not
  // for lack of this file's data.
  folder.Write("p.pack", "ab");
  const platform::AssetResult<platform::AssetData> cut = root.Read("a");
  EXPECT_FALSE(cut);
  EXPECT_NE(cut.error.find("not 4 bytes"), std::string::npos) << cut.error;
  // A refused pack does not count as opened, which is what lets the next read try it again.
  EXPECT_TRUE(root.OpenedPacks().empty());
  folder.Write("p.pack", "abcd");
  // The same root is used, so the earlier failure must not have been remembered.
  const platform::AssetResult<platform::AssetData> whole = root.Read("a");
  ASSERT_TRUE(whole) << whole.error;
  EXPECT_EQ(std::string(whole.value->bytes.begin(), whole.value->bytes.end()), "ab");
}

// On a disk every pack the manifest was read against is there: a screen
// asking first waits for nothing, and a pack that went missing since says so.
TEST(PackRootTest, PacksAskedForBeforeAScreenAreReadyOnDisk) {
  PackFolder folder;
  folder.Write("p.pack", "abcd");
  folder.Write("q.pack", "xy");
  folder.Write("manifest.json", R"({"packs": [{"name": "p", "file": "p.pack", "size": 4, "files": []},
      {"name": "q", "file": "q.pack", "size": 2, "files": []}]})");
  const platform::AssetRoot root(folder.dir.path());
  ASSERT_TRUE(root.Packed());
  // The name that is no pack is passed over: it adds nothing to the total of 4 + 2 = 6 bytes and
  // does not keep the others from being ready.
  const platform::PackProgress both = platform::PackFetch(root, {"p", "q", "not-a-pack"}).Poll();
  EXPECT_TRUE(both.Ready());
  EXPECT_EQ(both.fetched, 6u);
  EXPECT_EQ(both.total, 6u);
  // Removed only after the root has read the manifest, so the loss first shows when the pack is
  // asked for.
  std::filesystem::remove(folder.dir.path() / "q.pack");
  const platform::PackProgress gone = platform::PackFetch(root, {"p", "q"}).Poll();
  EXPECT_EQ(gone.state, platform::PackProgress::State::Failed);
  // The 4 bytes of p still count although the fetch as a whole failed.
  EXPECT_EQ(gone.fetched, 4u);
  EXPECT_NE(gone.why.find("q"), std::string::npos) << gone.why;
}

// One bad entry makes the whole manifest unusable, even if others in it are sound: with an address
// given twice, the first entry is valid by itself, yet "a" is not found. In the case of a file
// beyond its pack, offset 2 plus size 3 ends at 5 in a pack of 4.
TEST(PackRootTest, DamagedManifestReadsNoPack) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not JSON", "{"},
      {"a file beyond its pack", R"({"packs": [{"name": "p", "file": "p.pack", "size": 4,
          "files": [{"address": "a", "offset": 2, "size": 3}]}]})"},
      {"a pack of another size", R"({"packs": [{"name": "p", "file": "p.pack", "size": 5, "files": []}]})"},
      {"a pack outside the folder", R"({"packs": [{"name": "p", "file": "../p.pack", "size": 4, "files": []}]})"},
      {"an address twice", R"({"packs": [{"name": "p", "file": "p.pack", "size": 4,
          "files": [{"address": "a", "offset": 0, "size": 1}, {"address": "a", "offset": 1, "size": 1}]}]})"},
      {"no list of packs", R"({"format": 1, "files": []})"},
      {"packs that are no list", R"({"packs": {"name": "p", "file": "p.pack", "size": 4}})"},
      {"a file without its size", R"({"packs": [{"name": "p", "file": "p.pack", "size": 4,
          "files": [{"address": "a", "offset": 0}]}]})"},
      {"a size in words", R"({"packs": [{"name": "p", "file": "p.pack", "size": "four", "files": []}]})"},
      {"a negative offset", R"({"packs": [{"name": "p", "file": "p.pack", "size": 4,
          "files": [{"address": "a", "offset": -1, "size": 1}]}]})"},
      {"cut short", R"({"packs": [{"name": "p", "file": "p.pack", "size": 4, "files": [{"address": "a", "off)"},
  };
  for (const auto& [name, manifest] : cases) {
    PackFolder folder;
    // The pack is present with its 4 bytes in each case, so a refusal comes from the manifest and
    // not from a missing file.
    folder.Write("p.pack", "abcd");
    folder.Write("manifest.json", manifest);
    // Building the root must not throw on any of these; it comes up as a root without packs.
    const platform::AssetRoot root(folder.dir.path());
    EXPECT_FALSE(root.Packed()) << name;
    EXPECT_FALSE(root.Has("a")) << name;
  }
}

}  // namespace

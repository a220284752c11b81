/*
 * Checks the packed image format and the PNG writer mostly by round trips, comparing decoded
 * pixels byte for byte with the source, usually a Ramp. The packed format has a plain form from
 * Encode and a banded one from EncodeBands; Decode and DecodeHalf read both. HalfOf is the
 * reference for DecodeHalf and is itself checked against worked blocks and a plain integer
 * formula. The damage tests start from good bytes, change one thing and expect an empty image with
 * a reason.
 */
#include "platform/render/ImageFile.h"
#include "platform/render/PackedImage.h"
#include "platform/render/PngFile.h"

#include "CountingNew.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

// Every channel differs from its neighbours, with see-through and opaque pixels.
PixelImage Ramp(int width, int height) {
  // One factor is widened before multiplying so that the byte count is not computed in int.
  PixelImage image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
  // The cast keeps the value modulo 256: bytes 0 to 3 are 0, 7, 14 and 21, and byte 37 is 259 + 2
  // = 261, stored as 5. The i / 13 term shifts the pattern so that it does not simply repeat every
  // 256 bytes.
  for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<uint8_t>(i * 7 + i / 13);
  return image;
}

TEST(PackedImageTest, RoundTripsExactlyThroughBytesAndFiles) {
  // The flag may change the bytes but never the pixels that come back.
  for (bool high : {true, false}) {
    PixelImage image = Ramp(37, 5);
    std::vector<uint8_t> bytes = PackedImage::Encode(image, high);
    ASSERT_TRUE(PackedImage::Recognises(bytes));
    PixelImage back = PackedImage::Decode(bytes);
    EXPECT_EQ(back.width, 37);
    EXPECT_EQ(back.height, 5);
    EXPECT_EQ(back.rgba, image.rgba);
  }
  std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "ramp.rgbz";
  ASSERT_TRUE(PackedImage::Save(Ramp(3, 200), file));
  EXPECT_EQ(ImageFile::Load(file).rgba, Ramp(3, 200).rgba) << "ImageFile reads the packed form too";
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(ImageFile::Decode(bytes).rgba, Ramp(3, 200).rgba);
  // Same folder and stem as the packed file but a different width, 5 against 3, so the width alone
  // tells which of the two was read.
  std::filesystem::path png = std::filesystem::path(file).replace_extension(".png");
  ASSERT_TRUE(ImageFile::SavePng(Ramp(5, 5), png));
  EXPECT_EQ(ImageFile::Load(png).width, 3) << "a PNG with a packed twin reads the twin";
  // Only the packed file goes; the next load must then fall back to the PNG, so the order of the
  // two removals matters.
  std::filesystem::remove(file);
  EXPECT_EQ(ImageFile::Load(png).width, 5) << "and the PNG itself without one";
  std::filesystem::remove(png);
}

// Screenshots are written from rows wider than the picture (a surface's pitch):
// only the picture comes back, every channel exact, as 8-bit RGBA. A tall
// picture is deflated in bands on several threads and joined into one
// stream; its ramp packs badly, so each band outgrows its first buffer, and a
// flat stretch in the middle packs to almost nothing.
TEST(PngFileTest, WritesRowsAtTheirStrideAndReadsThemBackExactly) {
  struct Case {
    int width, stride, height;
  };
  // Strides are in pixels. For 33 in 41 a source row takes 164 bytes, of which the first 132
  // belong to the picture.
  for (const Case c : {Case{33, 41, 9}, Case{257, 260, 700}, Case{3, 3, 1}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    PixelImage wide = Ramp(c.stride, c.height);
    // The flat stretch runs from a third to half of the height: rows 233 to 349 of 700, row 3 of
    // 9, and none for a single row.
    for (int y = c.height / 3; y < c.height / 2; ++y)
      std::fill_n(wide.rgba.begin() + std::ptrdiff_t(y) * c.stride * 4, c.stride * 4, uint8_t{200});
    const std::filesystem::path png = std::filesystem::path(testing::TempDir()) / "strided.png";
    std::string error;
    ASSERT_TRUE(PngFile::Write({wide.rgba.data(), c.width, c.height, size_t(c.stride) * 4}, png, &error)) << error;
    std::ifstream in(png, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A PNG opens with an 8-byte signature, then the header chunk's length and type, 4 bytes each,
    // and 13 bytes of data: 29 in all. Width and height fill bytes 16 to 23, which puts the bit
    // depth at 24 and the colour type at 25.
    ASSERT_GT(bytes.size(), 29u);
    EXPECT_EQ(bytes[24], 8) << "8 bits a channel";
    EXPECT_EQ(bytes[25], 6) << "RGBA";
    PixelImage back = PngFile::Decode(bytes, &error);
    ASSERT_EQ(back.width, c.width) << error;
    ASSERT_EQ(back.height, c.height);
    // The two images advance differently: in the 33-wide case row 1 starts at byte 132 in the
    // result and at byte 164 in the source.
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width * 4; ++x)
        ASSERT_EQ(back.rgba[size_t(y) * c.width * 4 + x], wide.rgba[size_t(y) * c.stride * 4 + x])
            << "row " << y << " byte " << x;
    std::filesystem::remove(png);
  }
}

TEST(PngFileTest, FailuresSayWhyAndLeaveNoFile) {
  const PixelImage image = Ramp(4, 4);
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "png_failures";
  std::filesystem::create_directories(dir);
  struct Case {
    const char* name;
    RgbaRows rows;
    std::filesystem::path path;
  };
  // The pitch is in bytes, so a row of 4 pixels needs 16 and a pitch of 12 must be refused. The
  // first case also shows that Write does not create missing folders.
  const Case cases[] = {
      {"no folder", {image.rgba.data(), 4, 4, 16}, dir / "missing" / "a.png"},
      {"a folder in the way", {image.rgba.data(), 4, 4, 16}, dir},
      {"no pixels", {nullptr, 4, 4, 16}, dir / "b.png"},
      {"no width", {image.rgba.data(), 0, 4, 16}, dir / "c.png"},
      {"rows shorter than the width", {image.rgba.data(), 4, 4, 12}, dir / "d.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(PngFile::Write(c.rows, c.path, &error));
    EXPECT_FALSE(error.empty());
    // In the folder case the path is the test's own directory, which has to exist.
    if (c.path != dir) {
      EXPECT_FALSE(std::filesystem::exists(c.path));
    }
  }
  // Bytes of another format and no bytes at all must both be refused with a reason.
  const std::vector<uint8_t> notPng = PackedImage::Encode(image);
  for (std::span<const uint8_t> bytes : {std::span<const uint8_t>(notPng), std::span<const uint8_t>(notPng).first(0)}) {
    std::string error;
    EXPECT_TRUE(PngFile::Decode(bytes, &error).Empty());
    EXPECT_FALSE(error.empty());
  }
  std::filesystem::remove_all(dir);
}

TEST(PackedImageTest, DamagedFilesDecodeToNothingWithAReason) {
  const std::vector<uint8_t> good = PackedImage::Encode(Ramp(16, 16));
  // Each case gets a fresh copy with one change, so a failure points at that change alone.
  auto with = [&](auto change) {
    std::vector<uint8_t> bytes = good;
    change(bytes);
    return bytes;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // The edits show the layout: width in bytes 4 to 7, height in 8 to 11, lowest byte first, and
  // pixel data from 16. Setting byte 11 to 0x7f makes the height 0x7f000010, over 136 GB of
  // pixels, which must be refused. A height of 17 is plausible in itself but does not fit the data
  // of 16 rows.
  const Case cases[] = {
      {"empty", {}},
      {"a PNG", {0x89, 'P', 'N', 'G', 13, 10, 26, 10}},
      {"header only", with([](auto& b) { b.resize(16); })},
      {"cut short", with([](auto& b) { b.pop_back(); })},
      {"padded", with([](auto& b) { b.push_back(0); })},
      {"zero width", with([](auto& b) { b[4] = b[5] = b[6] = b[7] = 0; })},
      {"huge height", with([](auto& b) { b[11] = 0x7f; })},
      {"taller than its pixels", with([](auto& b) { b[8] = 17; })},
      {"scrambled pixels", with([](auto& b) { for (size_t i = 16; i < b.size(); ++i) b[i] = 0xff; })},
  };
  for (const Case& c : cases) {
    std::string error;
    PixelImage image = PackedImage::Decode(c.bytes, &error);
    EXPECT_TRUE(image.Empty()) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  EXPECT_TRUE(PackedImage::Encode(PixelImage{}).empty());
  // A 4 x 4 picture needs 64 bytes and has 10, so encoding it would read past the end.
  EXPECT_TRUE(PackedImage::Encode(PixelImage{4, 4, std::vector<uint8_t>(10)}).empty()) << "pixels short of the size";
}

TEST(PackedImageTest, BandedRoundTripsExactlyAndHalvesBandByBand) {
  struct Case {
    int width, height;
    const char* what;
  };
  // With bands of 24 rows, 86 rows make three full bands and one of 14. All the even-height bands
  // can be halved on their own, as no 2 x 2 block crosses from one band into the next.
  const Case cases[] = {
      {37, 5, "odd sides, one band"},
      {640, 86, "a portrait's width: bands of 24 rows, the last one short"},
      {9000, 6, "too wide for two rows in the window: bands of two rows"},
      {4, 9000, "narrow and tall: one band"},
  };
  for (const Case& c : cases) {
    const PixelImage image = Ramp(c.width, c.height);
    const std::vector<uint8_t> bytes = PackedImage::EncodeBands(image);
    ASSERT_TRUE(PackedImage::Banded(bytes)) << c.what;
    EXPECT_TRUE(PackedImage::Recognises(bytes)) << c.what;
    // Recognises accepts both forms; Banded must tell them apart.
    EXPECT_FALSE(PackedImage::Banded(PackedImage::Encode(image))) << c.what;
    int width = 0, height = 0;
    EXPECT_TRUE(ImageFile::Size(bytes, &width, &height) && width == c.width && height == c.height) << c.what;
    EXPECT_EQ(PackedImage::Decode(bytes).rgba, image.rgba) << c.what;
    std::string error;
    PixelImage half = PackedImage::DecodeHalf(bytes, &error);
    // Halving needs both sides even. The 37 x 5 picture still decodes in full, but its half must
    // be empty with a reason, and there is nothing more to compare.
    if (c.width % 2 != 0 || c.height % 2 != 0) {
      EXPECT_TRUE(half.Empty() && !error.empty()) << c.what;
      continue;
    }
    EXPECT_EQ(std::pair(half.width, half.height), std::pair(c.width / 2, c.height / 2)) << c.what;
    EXPECT_EQ(half.rgba, PackedImage::HalfOf(image).rgba) << c.what;
    // Plain bytes have no bands, yet must give the same half.
    EXPECT_EQ(PackedImage::DecodeHalf(PackedImage::Encode(image)).rgba, half.rgba)
        << c.what << ": plain form";
  }
}

TEST(PackedImageTest, BandedPicturesAreDecodedWhereTheyStay) {
  if (!counting_new::Counts()) GTEST_SKIP() << "operator new is not counted in this build";
  // A portrait's shape: bands of 24 rows. A copy of the picture on its way
  // out would be one allocation more, and a second picture's worth of memory.
  const std::vector<uint8_t> bytes = PackedImage::EncodeBands(Ramp(640, 86));
  long before = counting_new::Allocations();
  const PixelImage whole = PackedImage::Decode(bytes);
  EXPECT_EQ(counting_new::Allocations() - before, 1) << "the picture alone";
  // Read afresh, because the check above may allocate on its own account. Nothing but the decode
  // may stand between the two readings of the counter.
  before = counting_new::Allocations();
  const PixelImage half = PackedImage::DecodeHalf(bytes);
  EXPECT_EQ(counting_new::Allocations() - before, 1) << "the half picture alone (the band has pages of its own)";
  EXPECT_EQ(half.width, 320);
  EXPECT_FALSE(whole.Empty());
}

// Colours are averaged with alpha as the weight, while alpha is a plain average over four pixels.
// In the half-clear case the alphas sum to 383: red is 200 * 255 / 383 = 133, green 200 * 128 /
// 383 = 67, and alpha 383 / 4 = 96. When all four are clear there is no weight to divide by, and
// the result is zero throughout.
TEST(PackedImageTest, HalvingWeighsEachColourByItsAlpha) {
  struct Case {
    const char* what;
    std::vector<uint8_t> block;  // 2 x 2 pixels, row by row
    std::vector<uint8_t> half;
  };
  const Case cases[] = {
      {"opaque: the plain average, rounded",
       {10, 20, 30, 255, 11, 20, 30, 255, 10, 21, 30, 255, 10, 20, 33, 255},
       {10, 20, 31, 255}},
      {"one opaque red beside clear black keeps its colour",
       {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {255, 0, 0, 64}},
      {"half-clear pixels weigh half",
       {200, 0, 0, 255, 0, 200, 0, 128, 0, 0, 0, 0, 0, 0, 0, 0},
       {133, 67, 0, 96}},
      {"all clear", {9, 9, 9, 0, 9, 9, 9, 0, 9, 9, 9, 0, 9, 9, 9, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const PixelImage block{2, 2, c.block};
    EXPECT_EQ(PackedImage::HalfOf(block).rgba, c.half) << c.what;
    // Decoding at half size has to agree with halving the pixels directly, rounding included.
    EXPECT_EQ(PackedImage::DecodeHalf(PackedImage::EncodeBands(block)).rgba, c.half) << c.what;
  }
  EXPECT_TRUE(PackedImage::HalfOf(Ramp(3, 2)).Empty()) << "an odd side does not halve";
}

// The weighting as written down, against the halving's quicker arithmetic
// (a reciprocal instead of the division, opaque blocks four channels at a
// time), over blocks of every kind: opaque, clear, and alphas mixed at random.
TEST(PackedImageTest, HalvingMatchesTheWeightingBlockForBlock) {
  constexpr int kBlocks = 4096;
  // Two rows of 8192 pixels hold 4096 blocks side by side, 16 bytes each.
  PixelImage image{2 * kBlocks, 2, std::vector<uint8_t>(size_t(kBlocks) * 16)};
  uint32_t seed = 12345;
  // A fixed seed makes a failing block repeatable. The unsigned product wraps by design, and the
  // byte comes from bits 16 to 23 because the low bits of such a generator repeat quickly.
  auto next = [&] { return seed = seed * 1103515245u + 12345u, static_cast<uint8_t>(seed >> 16); };
  for (int block = 0; block < kBlocks; ++block)
    for (int pixel : {0, 1, 2 * kBlocks, 2 * kBlocks + 1}) {
      // Adding 2 * kBlocks goes one row down. For block 5 the lower left pixel is number 10 +
      // 8192, at byte 32808.
      uint8_t* p = image.rgba.data() + (size_t(2 * block) + pixel) * 4;
      for (int c = 0; c < 3; ++c) p[c] = next();
      // Out of every eight blocks two are opaque, two are clear, one mixes alphas of 0 and 255,
      // and three take any alpha. The mixed one matters because its alphas are extreme without
      // being uniform.
      p[3] = block % 4 == 0 ? 255 : block % 4 == 1 ? 0 : block % 8 == 2 ? (next() < 128 ? 0 : 255) : next();
    }
  const PixelImage half = PackedImage::HalfOf(image);
  ASSERT_EQ(half.width, kBlocks);
  for (int block = 0; block < kBlocks; ++block) {
    const uint8_t* px[4] = {&image.rgba[size_t(2 * block) * 4], &image.rgba[size_t(2 * block + 1) * 4],
                            &image.rgba[size_t(2 * kBlocks + 2 * block) * 4],
                            &image.rgba[size_t(2 * kBlocks + 2 * block + 1) * 4]};
    const uint32_t alpha = px[0][3] + px[1][3] + px[2][3] + px[3][3];
    for (int c = 0; c < 3; ++c) {
      uint32_t sum = 0;
      for (const uint8_t* p : px) sum += uint32_t(p[c]) * p[3];
      // Adding half the divisor rounds to nearest: (25600 + 191) / 383 gives 67, where plain
      // division would give 66. The sum is at most 4 * 255 * 255 = 260100, far inside 32 bits.
      const uint32_t want = alpha == 0 ? 0 : (sum + alpha / 2) / alpha;
      ASSERT_EQ(half.rgba[size_t(block) * 4 + c], want) << "block " << block << " channel " << c;
    }
    // The same rounding with a divisor of 4: an alpha sum of 383 gives 385 / 4 = 96.
    ASSERT_EQ(half.rgba[size_t(block) * 4 + 3], (alpha + 2) / 4) << "block " << block;
  }
}

TEST(PackedImageTest, DamagedBandedFilesDecodeToNothingWithAReason) {
  const std::vector<uint8_t> good = PackedImage::EncodeBands(Ramp(640, 60));  // bands of 24, 24 and 12 rows
  auto with = [&](auto change) {
    std::vector<uint8_t> bytes = good;
    change(bytes);
    return bytes;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // Here byte 12 holds the band height, bytes 16 to 19 the size of the first band, and its data
  // starts at 20. A height of 61 no longer matches bands that hold 60 rows, and the edit to byte
  // 19 claims more data than the file has.
  const Case cases[] = {
      {"header only", with([](auto& b) { b.resize(16); })},
      {"cut short", with([](auto& b) { b.pop_back(); })},
      {"padded", with([](auto& b) { b.push_back(0); })},
      {"band height changed", with([](auto& b) { b[12] = 2; })},
      {"huge width", with([](auto& b) { b[7] = 0x7f; })},
      {"taller than its bands", with([](auto& b) { b[8] = 61; })},
      {"a band's size past the end", with([](auto& b) { b[19] = 0x7f; })},
      {"scrambled pixels", with([](auto& b) {
         // Starting at 20 keeps the header and the first band's size intact, so the damage is met
         // only on reading the band itself.
         for (size_t i = 20; i < b.size(); ++i) b[i] = 0xff;
       })},
  };
  for (const Case& c : cases) {
    // The full and the half decoder each get their own string, so one cannot pass on the other's
    // message.
    std::string error, halfError;
    EXPECT_TRUE(PackedImage::Decode(c.bytes, &error).Empty()) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_TRUE(PackedImage::DecodeHalf(c.bytes, &halfError).Empty()) << c.what;
    EXPECT_FALSE(halfError.empty()) << c.what;
  }
  EXPECT_TRUE(PackedImage::EncodeBands(PixelImage{}).empty());
}

// Other extensions stay as they are, and a bare "png" has no dot, so it is a name and not a
// suffix.
TEST(PackedImageTest, PackedNameReplacesOnlyThePngSuffix) {
  EXPECT_EQ(PackedImage::PackedName("Textures/UI/a.png"), "Textures/UI/a.rgbz");
  EXPECT_EQ(PackedImage::PackedName("Atlas/Common.spriteatlas"), "Atlas/Common.spriteatlas");
  EXPECT_EQ(PackedImage::PackedName("png"), "png");
}

}  // namespace
}  // namespace platform

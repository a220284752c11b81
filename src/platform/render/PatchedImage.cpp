/*
 * Turns a patched picture into bytes and back, and draws its patches onto a decoded base. Encode
 * and Parse walk the same fields in the same order, so a change to one needs the other. Parse
 * checks the header and patch rectangles but leaves the embedded pictures undecoded; Apply decodes
 * them and takes the base picture from its caller.
 */
#include "platform/render/PatchedImage.h"

#include "platform/render/ImageFile.h"
#include "platform/render/JpegFile.h"

#include <cstring>

namespace platform {
namespace {

constexpr char kMagic[4] = {'P', 'T', 'C', 'H'};
constexpr uint32_t kMaxSide = 16384;
constexpr uint32_t kMaxPatches = 4096;

// Lowest byte first: 780 (0x030C) goes out as 0C 03 00 00.
void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Reads forward through the bytes; every read fails once one did.
struct Reader {
  std::span<const uint8_t> bytes;
  size_t at = 0;
  bool ok = true;

  uint32_t U32() {
    // `at` never passes the end, so the subtraction cannot wrap, whereas `at + size` could where
    // size_t has 32 bits.
    if (!ok || bytes.size() - at < 4) return ok = false, 0;
    const uint8_t* p = bytes.data() + at;
    at += 4;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  }
  std::span<const uint8_t> Take(uint32_t size) {
    if (!ok || bytes.size() - at < size) return ok = false, std::span<const uint8_t>{};
    // A view into the caller's bytes, not a copy; Parse copies what it keeps.
    std::span<const uint8_t> taken = bytes.subspan(at, size);
    at += size;
    return taken;
  }
};

}  // namespace

bool PatchedImage::Recognises(std::span<const uint8_t> bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), kMagic, 4) == 0;
}

std::vector<uint8_t> PatchedImage::Encode() const {
  std::vector<uint8_t> out(kMagic, kMagic + 4);
  PutU32(out, static_cast<uint32_t>(width));
  PutU32(out, static_cast<uint32_t>(height));
  PutU32(out, static_cast<uint32_t>(base.size()));
  out.insert(out.end(), base.begin(), base.end());
  PutU32(out, static_cast<uint32_t>(patches.size()));
  for (const ImagePatch& patch : patches) {
    for (int value : {patch.x, patch.y, patch.width, patch.height}) PutU32(out, static_cast<uint32_t>(value));
    PutU32(out, static_cast<uint32_t>(patch.bytes.size()));
    out.insert(out.end(), patch.bytes.begin(), patch.bytes.end());
  }
  return out;
}

std::optional<PatchedImage> PatchedImage::Parse(std::span<const uint8_t> bytes, std::string* error) {
  auto fail = [&](const char* why) {
    if (error != nullptr) *error = why;
    return std::nullopt;
  };
  if (!Recognises(bytes)) return fail("not a patched picture");
  Reader in{bytes, 4};
  PatchedImage image;
  const uint32_t width = in.U32(), height = in.U32();
  // The length is read before Take runs; if that read fails, `ok` is already false and Take fails
  // too.
  std::span<const uint8_t> base = in.Take(in.U32());
  const uint32_t count = in.U32();
  // One check covers all the reads above because `ok` stays false. It comes before the size
  // checks, as failed reads return 0 and would be reported as an impossible size.
  if (!in.ok) return fail("truncated");
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return fail("impossible size");
  if (base.empty() || count > kMaxPatches) return fail("impossible header");
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.base.assign(base.begin(), base.end());
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t x = in.U32(), y = in.U32(), w = in.U32(), h = in.U32();
    std::span<const uint8_t> file = in.Take(in.U32());
    if (!in.ok) return fail("truncated");
    // Testing x > width first keeps width - x from wrapping. With width 1080 and x 1000, w may be
    // 80 but not 82. The OR has its lowest bit set if any of the four values is odd.
    if (w == 0 || h == 0 || x > width || y > height || w > width - x || h > height - y || (x | y | w | h) % 2 != 0)
      return fail("a patch lies outside the picture or on odd pixels");
    image.patches.push_back({static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h),
                             {file.begin(), file.end()}});
  }
  if (in.at != bytes.size()) return fail("padded");
  return image;
}

PixelImage PatchedImage::Apply(PixelImage base, bool halve, std::string* error) const {
  auto fail = [&](std::string why) {
    if (error != nullptr) *error = std::move(why);
    return PixelImage{};
  };
  const int scale = halve ? 2 : 1;
  // Multiplying instead of dividing keeps a lost pixel visible: 1081 / 2 is 540, but 540 * 2 is
  // not 1081.
  if (base.width * scale != width || base.height * scale != height)
    return fail("the base picture is " + std::to_string(base.width) + " x " + std::to_string(base.height) +
                ", not the patched picture's size");
  for (const ImagePatch& patch : patches) {
    std::string why;
    // Every patch halves with its picture, however small (its sides are even).
    PixelImage decoded = JpegFile::Recognises(patch.bytes) ? JpegFile::Decode(patch.bytes, halve, &why)
                                                           : ImageFile::DecodeScaled(patch.bytes, false, &why).image;
    if (decoded.Empty()) return fail("a patch is damaged: " + why);
    // JPEGs were already halved while decoding; other formats are halved here, only if they still
    // have the patch's full size.
    if (halve && !JpegFile::Recognises(patch.bytes) && decoded.width == patch.width &&
        decoded.height == patch.height)
      decoded = ImageFile::Halved(decoded);
    const int x = patch.x / scale, y = patch.y / scale;
    const int w = patch.width / scale, h = patch.height / scale;
    // The row copy below relies on this match, since it reads w * 4 bytes per row from `decoded`.
    if (decoded.width != w || decoded.height != h) return fail("a patch's picture does not have the patch's size");
    // Rows replace the base's pixels, alpha included, so a later patch wins where two overlap. In
    // a base 540 wide, a patch at x 50, y 10 starts at byte (10 * 540 + 50) * 4 = 21800.
    for (int row = 0; row < h; ++row)
      std::memcpy(base.rgba.data() + (size_t(y + row) * base.width + x) * 4,
                  decoded.rgba.data() + size_t(row) * w * 4, size_t(w) * 4);
  }
  return base;
}

}  // namespace platform

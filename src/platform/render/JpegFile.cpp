#include "platform/render/JpegFile.h"

#include <turbojpeg.h>

#include <climits>
#include <memory>

namespace platform {
namespace {

struct HandleCloser {
  void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

constexpr uint32_t kMaxSide = 16384;

}  // namespace

bool JpegFile::Recognises(std::span<const uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::vector<uint8_t> JpegFile::Encode(const PixelImage& image, int quality, bool fullColour) {
  if (image.Empty() || image.rgba.size() != size_t(image.width) * image.height * 4) return {};
  Handle handle(tjInitCompress());
  if (!handle) return {};
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const int sampling = fullColour ? TJSAMP_444 : TJSAMP_420;
  if (tjCompress2(handle.get(), image.rgba.data(), image.width, image.width * 4, image.height, TJPF_RGBA, &out,
                  &size, sampling, quality, TJFLAG_ACCURATEDCT) != 0) {
    tjFree(out);
    return {};
  }
  std::vector<uint8_t> bytes(out, out + size);
  tjFree(out);
  return bytes;
}

bool JpegFile::Size(std::span<const uint8_t> bytes, int* width, int* height) {
  if (!Recognises(bytes) || bytes.size() > ULONG_MAX) return false;
  Handle handle(tjInitDecompress());
  int subsampling = 0, colourspace = 0;
  return handle && tjDecompressHeader3(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), width,
                                       height, &subsampling, &colourspace) == 0;
}

PixelImage JpegFile::Decode(std::span<const uint8_t> bytes, bool halve, std::string* error) {
  auto fail = [&](std::string why) {
    if (error != nullptr) *error = std::move(why);
    return PixelImage{};
  };
  if (!Recognises(bytes)) return fail("not a JPEG");
  Handle handle(tjInitDecompress());
  if (!handle) return fail("no decoder");
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), &width, &height,
                          &subsampling, &colourspace) != 0)
    return fail(tjGetErrorStr2(handle.get()));
  if (width <= 0 || height <= 0 || uint32_t(width) > kMaxSide || uint32_t(height) > kMaxSide)
    return fail("impossible size");
  const tjscalingfactor factor = halve ? tjscalingfactor{1, 2} : tjscalingfactor{1, 1};
  PixelImage image{TJSCALED(width, factor), TJSCALED(height, factor), {}};
  image.rgba.resize(size_t(image.width) * image.height * 4);
  if (tjDecompress2(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), image.rgba.data(),
                    image.width, image.width * 4, image.height, TJPF_RGBA, 0) != 0 &&
      tjGetErrorCode(handle.get()) == TJERR_FATAL)
    return fail(tjGetErrorStr2(handle.get()));
  return image;
}

}  // namespace platform

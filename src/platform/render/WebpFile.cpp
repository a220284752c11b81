/*
 * Converts between PixelImage and WebP bytes in memory through libwebp. Encode gathers the output
 * in a growing memory writer and returns no bytes on failure. Decode checks signature, header and
 * dimensions before allocating, then has libwebp write straight into the image's own buffer. When
 * asked to halve, it averages a full decode if both sides are even and uses libwebp's scaler
 * otherwise.
 */
#include "platform/render/WebpFile.h"

#include "platform/render/PackedImage.h"

#include <webp/decode.h>
#include <webp/encode.h>

#include <cstring>

namespace platform {
namespace {

constexpr int kMaxSide = 16384;

}  // namespace

// Bytes 4 to 7 hold the RIFF length, which is not checked here.
bool WebpFile::Recognises(std::span<const uint8_t> bytes) {
  return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
         std::memcmp(bytes.data() + 8, "WEBP", 4) == 0;
}

std::vector<uint8_t> WebpFile::Encode(const PixelImage& image, float quality, bool lossless) {
  if (image.Empty() || image.rgba.size() != size_t(image.width) * image.height * 4) return {};
  WebPConfig config;
  WebPPicture picture;
  if (!WebPConfigInit(&config) || !WebPPictureInit(&picture)) return {};
  config.lossless = lossless ? 1 : 0;
  // In lossless mode libwebp takes quality as compression effort, not as picture loss.
  config.quality = quality;
  // The colour under transparent pixels is kept: a texture drawn scaled blends its edges with it.
  config.exact = 1;
  picture.use_argb = 1;
  picture.width = image.width;
  picture.height = image.height;
  WebPMemoryWriter writer;
  WebPMemoryWriterInit(&writer);
  picture.writer = WebPMemoryWrite;
  picture.custom_ptr = &writer;
  std::vector<uint8_t> bytes;
  // A failed import skips the encoder and leaves bytes empty; both clean-up calls below run either
  // way.
  if (WebPPictureImportRGBA(&picture, image.rgba.data(), image.width * 4) && WebPEncode(&config, &picture))
    bytes.assign(writer.mem, writer.mem + writer.size);
  WebPPictureFree(&picture);
  WebPMemoryWriterClear(&writer);
  return bytes;
}

// error is written only on failure, so a caller should test the returned image rather than the
// string.
PixelImage WebpFile::Decode(std::span<const uint8_t> bytes, bool halve, std::string* error) {
  auto fail = [&](const char* why) {
    if (error != nullptr) *error = why;
    return PixelImage{};
  };
  if (!Recognises(bytes)) return fail("not a WebP");
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return fail("no decoder");
  if (WebPGetFeatures(bytes.data(), bytes.size(), &config.input) != VP8_STATUS_OK) return fail("damaged header");
  const int width = config.input.width, height = config.input.height;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return fail("impossible size");
  if (halve && width % 2 == 0 && height % 2 == 0) {
    // libwebp's own scaler takes two to three times a full decode; the whole
    // picture is in the decoder's memory anyway, so it is decoded whole and
    // averaged down.
    PixelImage whole = Decode(bytes, false, error);
    return whole.Empty() ? whole : PackedImage::HalfOf(whole);
  }
  // Odd sides round up: 5x4 halves to 3x2.
  PixelImage image{halve ? (width + 1) / 2 : width, halve ? (height + 1) / 2 : height, {}};
  image.rgba.resize(size_t(image.width) * image.height * 4);
  if (halve) {
    config.options.use_scaling = 1;
    config.options.scaled_width = image.width;
    config.options.scaled_height = image.height;
  }
  config.output.colorspace = MODE_RGBA;
  // libwebp writes into image.rgba directly, so the vector must not be resized before WebPDecode
  // returns; WebPFreeDecBuffer leaves external memory alone.
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = image.rgba.data();
  config.output.u.RGBA.stride = image.width * 4;
  config.output.u.RGBA.size = image.rgba.size();
  const VP8StatusCode status = WebPDecode(bytes.data(), bytes.size(), &config);
  WebPFreeDecBuffer(&config.output);
  if (status != VP8_STATUS_OK) return fail("damaged picture");
  return image;
}

}  // namespace platform

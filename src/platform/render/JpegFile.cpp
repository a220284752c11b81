#include "platform/render/JpegFile.h"

// jpeglib.h takes size_t and FILE from the headers before it.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdlib>

namespace platform {
namespace {

constexpr uint32_t kMaxSide = 16384;
// Rows handed to the library at a time: it returns at most a few per call anyway.
constexpr JDIMENSION kRowsAtOnce = 16;

// The library reports a fatal error by calling error_exit, which must not
// return: it jumps back to the setjmp of the call that started the work,
// with the message kept. Warnings (a stream cut short decodes what it can,
// the rest grey) are not printed.
struct ErrorTrap {
  jpeg_error_mgr manager{};
  std::jmp_buf jump{};
  char message[JMSG_LENGTH_MAX] = {};

  ErrorTrap() {
    jpeg_std_error(&manager);
    manager.error_exit = [](j_common_ptr info) {
      ErrorTrap* trap = reinterpret_cast<ErrorTrap*>(info->err);
      (*info->err->format_message)(info, trap->message);
      std::longjmp(trap->jump, 1);
    };
    manager.emit_message = [](j_common_ptr, int) {};
  }
};

// A decompressor and its trap, destroyed however the work ended.
struct Decompressor {
  ErrorTrap trap;
  jpeg_decompress_struct info{};
  Decompressor() {
    info.err = &trap.manager;
    jpeg_create_decompress(&info);
  }
  ~Decompressor() { jpeg_destroy_decompress(&info); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;
};

struct Compressor {
  ErrorTrap trap;
  jpeg_compress_struct info{};
  Compressor() {
    info.err = &trap.manager;
    jpeg_create_compress(&info);
  }
  ~Compressor() { jpeg_destroy_compress(&info); }
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;
};

// Reads the header; false when the bytes are no JPEG the decoder takes (the
// trap's message says why). Every object with a destructor lives outside.
bool ReadHeader(Decompressor& jpeg, std::span<const uint8_t> bytes) {
  if (setjmp(jpeg.trap.jump)) return false;
  jpeg_mem_src(&jpeg.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&jpeg.info, TRUE);
  return true;
}

// Decodes into `image`, sized here once the output size is known.
bool ReadPixels(Decompressor& jpeg, bool halve, PixelImage& image) {
  if (setjmp(jpeg.trap.jump)) return false;
  jpeg.info.out_color_space = JCS_EXT_RGBA;
  jpeg.info.scale_num = 1;
  jpeg.info.scale_denom = halve ? 2 : 1;
  jpeg_start_decompress(&jpeg.info);
  image.width = static_cast<int>(jpeg.info.output_width);
  image.height = static_cast<int>(jpeg.info.output_height);
  image.rgba.resize(size_t(image.width) * image.height * 4);
  const size_t stride = size_t(image.width) * 4;
  JSAMPROW rows[kRowsAtOnce];
  while (jpeg.info.output_scanline < jpeg.info.output_height) {
    const JDIMENSION first = jpeg.info.output_scanline;
    const JDIMENSION count = std::min(kRowsAtOnce, jpeg.info.output_height - first);
    for (JDIMENSION i = 0; i < count; ++i) rows[i] = image.rgba.data() + (first + i) * stride;
    jpeg_read_scanlines(&jpeg.info, rows, count);
  }
  jpeg_finish_decompress(&jpeg.info);
  return true;
}

bool WritePixels(Compressor& jpeg, const PixelImage& image, int quality, bool fullColour, unsigned char** out,
                 unsigned long* size) {
  if (setjmp(jpeg.trap.jump)) return false;
  jpeg_mem_dest(&jpeg.info, out, size);
  jpeg.info.image_width = static_cast<JDIMENSION>(image.width);
  jpeg.info.image_height = static_cast<JDIMENSION>(image.height);
  jpeg.info.input_components = 4;
  jpeg.info.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&jpeg.info);
  jpeg_set_quality(&jpeg.info, quality, TRUE);
  jpeg.info.dct_method = JDCT_ISLOW;
  // Huffman tables made for the picture (a second pass over its
  // coefficients): the same pixels from 5-10 % fewer bytes, which decode as
  // much faster.
  jpeg.info.optimize_coding = TRUE;
  jpeg_set_colorspace(&jpeg.info, JCS_YCbCr);
  // Luma at full resolution; colour at half across and down unless `fullColour`.
  const int luma = fullColour ? 1 : 2;
  jpeg.info.comp_info[0].h_samp_factor = jpeg.info.comp_info[0].v_samp_factor = luma;
  for (int c = 1; c < 3; ++c) jpeg.info.comp_info[c].h_samp_factor = jpeg.info.comp_info[c].v_samp_factor = 1;
  jpeg_start_compress(&jpeg.info, TRUE);
  const size_t stride = size_t(image.width) * 4;
  while (jpeg.info.next_scanline < jpeg.info.image_height) {
    // The library reads the rows without writing them.
    JSAMPROW row = const_cast<JSAMPROW>(image.rgba.data() + jpeg.info.next_scanline * stride);
    jpeg_write_scanlines(&jpeg.info, &row, 1);
  }
  jpeg_finish_compress(&jpeg.info);
  return true;
}

}  // namespace

bool JpegFile::Recognises(std::span<const uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::vector<uint8_t> JpegFile::Encode(const PixelImage& image, int quality, bool fullColour) {
  if (image.Empty() || image.rgba.size() != size_t(image.width) * image.height * 4 ||
      uint32_t(image.width) > kMaxSide || uint32_t(image.height) > kMaxSide)
    return {};
  Compressor jpeg;
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const bool written = WritePixels(jpeg, image, quality, fullColour, &out, &size);
  std::vector<uint8_t> bytes;
  if (written) bytes.assign(out, out + size);
  std::free(out);
  return bytes;
}

bool JpegFile::Size(std::span<const uint8_t> bytes, int* width, int* height) {
  if (!Recognises(bytes) || bytes.size() > ULONG_MAX) return false;
  Decompressor jpeg;
  if (!ReadHeader(jpeg, bytes)) return false;
  *width = static_cast<int>(jpeg.info.image_width);
  *height = static_cast<int>(jpeg.info.image_height);
  return true;
}

PixelImage JpegFile::Decode(std::span<const uint8_t> bytes, bool halve, std::string* error) {
  auto fail = [&](std::string why) {
    if (error != nullptr) *error = std::move(why);
    return PixelImage{};
  };
  if (!Recognises(bytes) || bytes.size() > ULONG_MAX) return fail("not a JPEG");
  Decompressor jpeg;
  if (!ReadHeader(jpeg, bytes)) return fail(jpeg.trap.message);
  if (jpeg.info.image_width == 0 || jpeg.info.image_height == 0 || jpeg.info.image_width > kMaxSide ||
      jpeg.info.image_height > kMaxSide)
    return fail("impossible size");
  PixelImage image;
  if (!ReadPixels(jpeg, halve, image)) return fail(jpeg.trap.message);
  return image;
}

}  // namespace platform

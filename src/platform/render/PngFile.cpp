#include "platform/render/PngFile.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// Where libpng's error handler leaves its message before it jumps back to the writer.
struct WriteFailure {
  char message[256] = {};
};

[[noreturn]] void OnWriteError(png_structp png, png_const_charp message) {
  auto* failure = static_cast<WriteFailure*>(png_get_error_ptr(png));
  std::snprintf(failure->message, sizeof failure->message, "%s", message);
  png_longjmp(png, 1);
}

void OnWriteWarning(png_structp, png_const_charp) {}

// Plain C inside: libpng reports errors with longjmp, which skips destructors.
bool WriteRows(const RgbaRows& rows, std::FILE* file, WriteFailure& failure) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnWriteError, OnWriteWarning);
  if (png == nullptr) {
    std::snprintf(failure.message, sizeof failure.message, "libpng cannot start");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    if (failure.message[0] == '\0') std::snprintf(failure.message, sizeof failure.message, "libpng failed");
    return false;
  }
  png_init_io(png, file);
  // No filter: on the game's flat-coloured screens it packs as well as Sub or Up at no cost, and zlib's
  // level 2 is as fast as level 1 there while a few percent smaller.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, PngFile::kCompressionLevel);
  png_set_IHDR(png, info, static_cast<png_uint_32>(rows.width), static_cast<png_uint_32>(rows.height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  for (int y = 0; y < rows.height; ++y) png_write_row(png, rows.pixels + static_cast<std::size_t>(y) * rows.stride);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

PixelImage PngFile::Decode(std::span<const uint8_t> bytes, std::string* error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    if (error != nullptr) *error = png.message;
    return {};
  }
  png.format = PNG_FORMAT_RGBA;
  PixelImage image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgba.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
    if (error != nullptr) *error = png.message;
    png_image_free(&png);
    return {};
  }
  return image;
}

bool PngFile::Write(const RgbaRows& rows, const std::filesystem::path& path, std::string* error) {
  auto fail = [error](std::string why) {
    if (error != nullptr) *error = std::move(why);
    return false;
  };
  if (rows.pixels == nullptr || rows.width <= 0 || rows.height <= 0 || rows.stride < rows.width * 4u)
    return fail("nothing to write");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return fail(std::strerror(errno));
  WriteFailure failure;
  bool written = WriteRows(rows, file, failure);
  bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);  // no half-written picture left behind
    return fail(written ? std::string("cannot finish the file") : std::string(failure.message));
  }
  return true;
}

}  // namespace platform

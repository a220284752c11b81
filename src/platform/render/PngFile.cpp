#include "platform/render/PngFile.h"

#include "platform/core/Threads.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Bands of at least this many rows; no more bands than this.
constexpr int kRowsPerBand = 64;
constexpr int kMaxBands = 8;
constexpr int kWindowBits = 14;

// A PNG chunk: length, type, data, and the CRC of type and data.
void AppendChunk(std::string& out, const char type[4], std::string_view data) {
  auto appendWord = [&out](uint32_t word) {
    const char bytes[4] = {static_cast<char>(word >> 24), static_cast<char>(word >> 16),
                           static_cast<char>(word >> 8), static_cast<char>(word)};
    out.append(bytes, 4);
  };
  appendWord(static_cast<uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.append(type, 4);
  out.append(data);
  appendWord(static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(out.data() + typeAt), static_cast<uInt>(4 + data.size()))));
}

// One band of rows as a raw deflate piece: each row behind its filter byte
// (none: on the game's flat-coloured screens it packs as well as Sub or Up at
// no cost, and zlib's level 2 is as fast as level 1 there while a few percent
// smaller), ended by a sync flush (byte-aligned, so pieces join one after
// another) or, for the last band, by the final block. `adler` is the
// checksum of the band's filtered bytes, for the stream's trailer.
struct Piece {
  std::string bytes;
  uLong adler = 1;
  uLong length = 0;
  bool ok = false;
};

void DeflateBand(const RgbaRows& rows, int firstRow, int endRow, bool last, Piece& piece) {
  const std::size_t rowBytes = static_cast<std::size_t>(rows.width) * 4;
  z_stream stream{};
  // A 16 KiB window and a smaller hash than zlib's default: a band's state
  // takes 96 KiB instead of 256 (eight at once at a screenshot's peak), the
  // file grows by under 1 % and deflates faster.
  if (deflateInit2(&stream, PngFile::kCompressionLevel, Z_DEFLATED, -kWindowBits, 7, Z_DEFAULT_STRATEGY) != Z_OK)
    return;
  // Screens pack to a tenth or less; the piece grows when one does not.
  piece.bytes.resize(std::max<std::size_t>(4096, (rowBytes + 1) * (endRow - firstRow) / 8));
  std::size_t used = 0;
  static const Bytef kNoFilter = 0;
  int result = Z_OK;
  auto feed = [&](const Bytef* bytes, std::size_t count, int flush) {
    stream.next_in = const_cast<Bytef*>(bytes);
    stream.avail_in = static_cast<uInt>(count);
    do {
      if (used == piece.bytes.size()) piece.bytes.resize(piece.bytes.size() * 2);
      stream.next_out = reinterpret_cast<Bytef*>(piece.bytes.data() + used);
      stream.avail_out = static_cast<uInt>(piece.bytes.size() - used);
      result = deflate(&stream, flush);
      used = piece.bytes.size() - stream.avail_out;
      if (result != Z_OK && result != Z_STREAM_END) return false;
      // A flush is done when it leaves room to spare; input is done when none is left.
    } while (stream.avail_in > 0 || (flush != Z_NO_FLUSH && stream.avail_out == 0) ||
             (flush == Z_FINISH && result != Z_STREAM_END));
    return true;
  };
  bool ok = true;
  for (int y = firstRow; y < endRow && ok; ++y) {
    const Bytef* row = rows.pixels + static_cast<std::size_t>(y) * rows.stride;
    piece.adler = adler32(piece.adler, &kNoFilter, 1);
    piece.adler = adler32(piece.adler, row, static_cast<uInt>(rowBytes));
    const bool lastRow = y + 1 == endRow;
    ok = feed(&kNoFilter, 1, Z_NO_FLUSH) && feed(row, rowBytes, !lastRow ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH);
  }
  piece.length = static_cast<uLong>((rowBytes + 1) * (endRow - firstRow));
  piece.bytes.resize(used);
  deflateEnd(&stream);
  piece.ok = ok;
}

// The whole file in memory. The picture's rows are deflated in bands on as
// many threads as there are bands (a screenshot of 960 rows: eight; a
// screen's busy part, a picture, is spread over several), joined
// into one zlib stream: the pixels are the same as from one deflate.
bool EncodeRows(const RgbaRows& rows, std::string& out) {
  const int cores = kThreadsAvailable ? static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) : 1;
  const int bands = std::clamp(std::min(rows.height / kRowsPerBand, cores), 1, kMaxBands);
  std::vector<Piece> pieces(static_cast<std::size_t>(bands));
  auto bandRow = [&](int band) { return static_cast<int>(static_cast<long long>(rows.height) * band / bands); };
  {
    // Plain threads joined here (the browser build's C++ runtime has no jthread).
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<std::size_t>(bands - 1));
    for (int band = 1; band < bands; ++band) {
      auto deflateBand = [&, band] {
        DeflateBand(rows, bandRow(band), bandRow(band + 1), band + 1 == bands, pieces[band]);
      };
      try {
        helpers.emplace_back(deflateBand);
      } catch (const std::system_error&) {
        deflateBand();  // no thread to be had: this one does the band
      }
    }
    DeflateBand(rows, 0, bandRow(1), bands == 1, pieces[0]);
    for (std::thread& helper : helpers) helper.join();
  }
  std::string idat;
  std::size_t size = 6;
  for (const Piece& piece : pieces) {
    if (!piece.ok) return false;
    size += piece.bytes.size();
  }
  idat.reserve(size);
  // zlib header: deflate with the window's size, a fast level, and the check that makes it a multiple of 31.
  const unsigned method = 0x08 | (kWindowBits - 8) << 4, flags = 0x40;
  idat.push_back(static_cast<char>(method));
  idat.push_back(static_cast<char>(flags + 31 - (method * 256 + flags) % 31));
  uLong adler = pieces[0].adler;
  idat.append(pieces[0].bytes);
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    adler = adler32_combine(adler, pieces[i].adler, static_cast<z_off_t>(pieces[i].length));
    idat.append(pieces[i].bytes);
  }
  const char trailer[4] = {static_cast<char>(adler >> 24), static_cast<char>(adler >> 16),
                           static_cast<char>(adler >> 8), static_cast<char>(adler)};
  idat.append(trailer, 4);

  const uint32_t width = static_cast<uint32_t>(rows.width), height = static_cast<uint32_t>(rows.height);
  const char header[13] = {static_cast<char>(width >> 24), static_cast<char>(width >> 16),
                           static_cast<char>(width >> 8), static_cast<char>(width),
                           static_cast<char>(height >> 24), static_cast<char>(height >> 16),
                           static_cast<char>(height >> 8), static_cast<char>(height),
                           8, 6, 0, 0, 0};  // 8 bits, RGBA, deflate, adaptive filters, not interlaced
  out.reserve(idat.size() + 64);
  out.append("\x89PNG\r\n\x1a\n", 8);
  AppendChunk(out, "IHDR", std::string_view(header, sizeof header));
  AppendChunk(out, "IDAT", idat);
  AppendChunk(out, "IEND", {});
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
  std::string bytes;
  if (!EncodeRows(rows, bytes)) return fail("cannot compress the picture");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return fail(std::strerror(errno));
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);  // no half-written picture left behind
    return fail("cannot write the file");
  }
  return true;
}

}  // namespace platform

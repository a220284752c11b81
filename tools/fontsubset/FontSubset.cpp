/*
 * Finds which characters the game's texts use, cuts a font face down to a wanted set with
 * HarfBuzz, and names the characters left without a glyph. The keys of ScanTexts and the set from
 * CommonCharacters together make the set for Subset; Coverage reads back what a face maps, and
 * Uncovered holds that against the scan. ScanTexts keeps the place of each first use so that
 * Uncovered can point at it. The functions that read a font go through OpenFace, which gives null
 * for a face that is not there.
 */
#include "FontSubset.h"

#include "platform/render/TextLayout.h"
#include "platform/render/Utf8.h"

#include <spdlog/fmt/fmt.h>
#include <hb-subset.h>
#include <hb.h>
#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>

namespace fontsubset {
namespace {

namespace fs = std::filesystem;

// HarfBuzz objects are reference counted, so each of these deleters drops the one reference its
// pointer holds; others may keep the object alive.
struct BlobDeleter {
  void operator()(hb_blob_t* blob) const { hb_blob_destroy(blob); }
};
struct FaceDeleter {
  void operator()(hb_face_t* face) const { hb_face_destroy(face); }
};
struct InputDeleter {
  void operator()(hb_subset_input_t* input) const { hb_subset_input_destroy(input); }
};
using BlobPtr = std::unique_ptr<hb_blob_t, BlobDeleter>;
using FacePtr = std::unique_ptr<hb_face_t, FaceDeleter>;

// The blob points into the caller's bytes without copying them, so the font must outlive the face.
// The face takes its own reference to the blob, which lets the local one go at return. Data that
// is no font counts zero faces, so every index gives null.
FacePtr OpenFace(std::span<const uint8_t> font, unsigned index) {
  BlobPtr blob(hb_blob_create(reinterpret_cast<const char*>(font.data()), static_cast<unsigned>(font.size()),
                              HB_MEMORY_MODE_READONLY, nullptr, nullptr));
  if (index >= hb_face_count(blob.get())) return nullptr;
  return FacePtr(hb_face_create(blob.get(), index));
}

std::optional<std::string> ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A zero byte marks the file as something other than UTF-8 text, such as UTF-16, and the scan
  // then skips it.
  if (text.find('\0') != std::string::npos) return std::nullopt;
  return text;
}

bool IsSource(const fs::path& path) {
  return path.extension() == ".h" || path.extension() == ".cpp";
}

bool IsText(const fs::path& path) {
  static const std::set<std::string> kTextKinds = {".csv", ".json", ".prefab", ".txt", ".h", ".cpp"};
  return kTextKinds.contains(path.extension().string());
}

// Every character GB2312 encodes: its 94 x 94 double-byte grid, decoded by iconv.
void AddGb2312(std::set<char32_t>& out) {
  iconv_t convert = iconv_open("UTF-32LE", "GB2312");
  if (convert == reinterpret_cast<iconv_t>(-1)) return;
  // Row bytes 0xA1 to 0xF7 make 87 rows of 94 cells each.
  for (int row = 0xA1; row <= 0xF7; ++row) {
    for (int cell = 0xA1; cell <= 0xFE; ++cell) {
      char in[2] = {static_cast<char>(row), static_cast<char>(cell)};
      char32_t point = 0;
      char* inPtr = in;
      char* outPtr = reinterpret_cast<char*>(&point);
      size_t inLeft = 2, outLeft = sizeof(point);
      // A cell with no character makes iconv fail and is skipped. outLeft of 0 means that all four
      // bytes of the code point were written.
      if (iconv(convert, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) && outLeft == 0)
        out.insert(point);
      // Puts the converter back in its initial state, so a failed cell cannot affect the next one.
      iconv(convert, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(convert);
}

}  // namespace

// Files are sorted within each root and the roots are taken as given, so the first use recorded
// for a character is the same on each run. A root that cannot be opened throws.
TextScan ScanTexts(const std::vector<fs::path>& roots) {
  TextScan scan;
  for (const fs::path& root : roots) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.is_regular_file() && IsText(entry.path())) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      std::optional<std::string> text = ReadText(file);
      if (!text) continue;
      ++scan.files;
      size_t line = 1;
      // Blanking keeps the line breaks, so the line numbers counted below still match the file.
      if (IsSource(file)) *text = StringLiterals(*text);
      for (char32_t point : platform::Utf8::Decode(*text)) {
        // Line breaks must be counted before the next test drops them as control characters.
        if (point == U'\n') ++line;
        if (point < 0x20 || (point >= 0x7F && point < 0xA0)) continue;
        scan.uses.try_emplace(point, fmt::format("{}:{}", file.string(), line));
      }
    }
  }
  return scan;
}

// Starts from all blanks and copies literal contents back to their own offsets: x = "ab"; // c
// leaves only ab, at offsets 5 and 6. Escapes stay as written, so \n yields a backslash and an n.
std::string StringLiterals(std::string_view source) {
  std::string out(source.size(), ' ');
  auto keep = [&](size_t from, size_t to) {  // a literal's contents, [from, to)
    // An escape at the very end can carry the scan past the source, so the end is clamped.
    to = std::min(to, source.size());
    if (from < to) source.substr(from, to - from).copy(&out[from], to - from);
  };
  auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  size_t i = 0;
  while (i < source.size()) {
    char c = source[i];
    char next = i + 1 < source.size() ? source[i + 1] : '\0';
    size_t end = i + 1;
    if (c == '/' && next == '/') {
      // Stops at the line break itself, which the next turn handles. When find() gives npos, min()
      // turns it into the end of the source.
      end = std::min(source.find('\n', i), source.size());
    } else if (c == '/' && next == '*') {
      size_t close = source.find("*/", i + 2);
      end = close == std::string_view::npos ? source.size() : close + 2;
    } else if (c == '"' && i > 0 && source[i - 1] == 'R') {
      // R"delimiter( ... )delimiter"
      size_t open = std::min(source.find('(', i), source.size());
      // For R"x(a)x" the closing mark is )x", built from the delimiter. Raw strings need their own
      // branch, ahead of ordinary ones, because quotes and backslashes inside them are plain text.
      std::string close = ")" + std::string(source.substr(i + 1, open - i - 1)) + "\"";
      size_t stop = std::min(source.find(close, open), source.size());
      keep(open + 1, stop);
      end = std::min(stop + close.size(), source.size());
    } else if (c == '"' || (c == '\'' && !(i > 0 && isWord(source[i - 1]) && isDigit(next)))) {
      // A string or a character literal (a quote between digits separates them: 1'000).
      while (end < source.size() && source[end] != c && source[end] != '\n') end += source[end] == '\\' ? 2 : 1;
      // Character literals are stepped over but not kept; without that, '"' would seem to open a
      // string. An unterminated literal ends at its line break.
      if (c == '"') keep(i + 1, end);
      end = std::min(end + 1, source.size());
    }
    // Comments and raw strings may span lines, so the breaks in the whole stretch are restored
    // here.
    for (size_t k = i; k < end; ++k)
      if (source[k] == '\n') out[k] = '\n';
    i = end;
  }
  return out;
}

std::set<char32_t> CommonCharacters() {
  std::set<char32_t> out;
  auto range = [&out](char32_t first, char32_t last) {
    for (char32_t c = first; c <= last; ++c) out.insert(c);
  };
  range(0x20, 0x7E);      // ASCII
  range(0xA0, 0xFF);      // Latin-1
  range(0x2000, 0x206F);  // general punctuation
  range(0x3000, 0x303F);  // CJK symbols and punctuation
  range(0xFF00, 0xFFEF);  // full-width and half-width forms
  out.insert(0xFFFD);     // what a malformed text decodes to
  AddGb2312(out);
  return out;
}

// Adds zero-width spaces, direction marks, invisible format characters and the byte order mark to
// what TextLayout calls joiners.
bool DrawsNothing(char32_t point) {
  return platform::TextLayout::IsJoiner(point) || (point >= 0x200B && point <= 0x200F) ||
         (point >= 0x2060 && point <= 0x206F) || point == 0xFEFF;
}

std::string FamilyName(std::span<const uint8_t> font, unsigned index) {
  FacePtr face = OpenFace(font, index);
  if (!face) return "";
  char name[256] = {};
  unsigned size = sizeof(name);
  // Asks for the English name. The buffer size includes the terminator, so a name of more than 255
  // bytes is cut; the zeroed buffer reads as "" if nothing is written.
  hb_ot_name_get_utf8(face.get(), HB_OT_NAME_ID_FONT_FAMILY, hb_language_from_string("en", -1), &size, name);
  return name;
}

// Each failure writes through error without a test, so it must not be null.
std::optional<std::vector<uint8_t>> Subset(std::span<const uint8_t> font, unsigned index,
                                           const std::set<char32_t>& keep, std::string* error) {
  FacePtr face = OpenFace(font, index);
  // HarfBuzz can hand back an empty face instead of failing, so a face without glyphs is refused
  // as well.
  if (!face || hb_face_get_glyph_count(face.get()) == 0) {
    *error = fmt::format("face {} does not open", index);
    return std::nullopt;
  }
  std::unique_ptr<hb_subset_input_t, InputDeleter> input(hb_subset_input_create_or_fail());
  if (!input) {
    *error = "out of memory";
    return std::nullopt;
  }
  // This set belongs to the input and must not be destroyed here.
  hb_set_t* unicodes = hb_subset_input_unicode_set(input.get());
  for (char32_t point : keep) hb_set_add(unicodes, point);
  FacePtr cut(hb_subset_or_fail(face.get(), input.get()));
  if (!cut) {
    *error = "the subsetter failed";
    return std::nullopt;
  }
  // The data pointer lives only as long as this blob, so the bytes are copied into the vector
  // before it goes.
  BlobPtr blob(hb_face_reference_blob(cut.get()));
  unsigned length = 0;
  const char* data = hb_blob_get_data(blob.get(), &length);
  if (length == 0) {
    *error = "the subsetter wrote nothing";
    return std::nullopt;
  }
  return std::vector<uint8_t>(data, data + length);
}

std::set<char32_t> Coverage(std::span<const uint8_t> font, unsigned index) {
  std::set<char32_t> out;
  FacePtr face = OpenFace(font, index);
  if (!face) return out;
  std::unique_ptr<hb_set_t, decltype(&hb_set_destroy)> points(hb_set_create(), &hb_set_destroy);
  hb_face_collect_unicodes(face.get(), points.get());
  // Starting from HB_SET_VALUE_INVALID makes hb_set_next give the smallest member first; it
  // returns false after the last one.
  for (hb_codepoint_t point = HB_SET_VALUE_INVALID; hb_set_next(points.get(), &point);) out.insert(point);
  return out;
}

std::string CodePointName(char32_t point) {
  std::string glyph;
  platform::Utf8::Append(glyph, point);
  // At least four hex digits are written: A gives 'A' (U+0041), while longer values keep all five
  // or six.
  return fmt::format("'{}' (U+{:04X})", glyph, static_cast<uint32_t>(point));
}

// Lines come out in code point order, since the scan is a map, and an empty result means every
// character is covered. An emoji font holding U+00A9 does not excuse it from the subset, because
// it lies below U+2000.
std::vector<std::string> Uncovered(const TextScan& scan, const std::set<char32_t>& subset,
                                   const std::set<char32_t>& emoji) {
  std::vector<std::string> out;
  for (const auto& [point, use] : scan.uses) {
    if (DrawsNothing(point) || subset.contains(point)) continue;
    // The game takes a character from the emoji font only from U+2000 on.
    if (point >= 0x2000 && emoji.contains(point)) continue;
    out.push_back(fmt::format("{}: {} is in neither the game's face nor the emoji font: it would draw as a box",
                              use, CodePointName(point)));
  }
  return out;
}

}  // namespace fontsubset

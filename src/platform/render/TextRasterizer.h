// TextRasterizer: lays out and rasterizes UTF-8 text with the game's font
// (Noto Sans CJK SC; colour emoji fall back to Noto Color Emoji).
//
// Sizes are in canvas units; the rasterizer renders at the output scale the
// caller passes so that text stays sharp in any window.
//
//   platform::TextStyle style;
//   style.size = 36;
//   style.wrapWidth = 600;                       // 0: one line
//   platform::Vec2 size = text.Measure("你好，侦探", style);
//   platform::PixelImage pixels = text.Rasterize("你好，侦探", style, 0.5f);
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  float size = 36;  // canvas units
  bool bold = false;
  float wrapWidth = 0;  // canvas units; 0 = no wrapping
  TextAlign align = TextAlign::Left;
  float lineSpacing = 1.0f;
  Color color = Color::White();
  float outlineWidth = 0;  // canvas units; 0 = none
  Color outlineColor = Color::Black();

  bool operator==(const TextStyle&) const = default;
};

class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;
  // Size of the laid-out text in canvas units.
  virtual Vec2 Measure(std::string_view utf8, const TextStyle& style) = 0;
  // Pixels of the laid-out text at `scale` pixels per canvas unit, coloured and outlined.
  virtual PixelImage Rasterize(std::string_view utf8, const TextStyle& style, float scale) = 0;
  // True when some character is drawn from a colour font (an emoji). Such
  // glyphs keep their own colours in the pixels: a text colour multiplied
  // over them would darken them, so it belongs in TextStyle::color instead.
  virtual bool HasColourGlyphs(std::string_view utf8) {
    (void)utf8;
    return false;
  }
};

// Font files. A .ttc holds several faces; the index picks Noto Sans CJK SC, and
// if that index names another face the collection is searched for the SC face.
//
// A caller may also name a cut of the SC faces (single-face files holding the
// characters it shows). Text is then drawn with the cut, and a character the
// cut lacks is drawn from the full faces above, opened when first needed. A cut
// that is missing or damaged is logged and the full faces are used throughout.
struct FontFiles {
  std::filesystem::path regular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  int regularIndex = 2;
  std::filesystem::path bold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
  int boldIndex = 2;
  // Code points missing from the main face are drawn from here (colour bitmaps).
  std::filesystem::path emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  // Empty: no cut, the full faces draw everything.
  std::filesystem::path subsetRegular;
  std::filesystem::path subsetBold;
  // Bold text from the regular faces, emboldened as they are drawn (SDL_ttf's
  // bold style), instead of from bold faces: one face fewer to ship.
  bool emboldenRegular = false;
};

// The font rasterizer (SDL_ttf) with the system's Noto fonts, or the files given.
// Wraps Chinese between any two characters (see TextLayout.h), aligns each line,
// and draws the outline underneath the fill. The image is padded on every side
// by the outline width in pixels, so the text's own box starts at that padding.
// A missing bold face falls back to regular; with no usable font at all, layout
// uses fixed-width metrics and the pixels stay blank (logged once).
std::unique_ptr<TextRasterizer> CreateTextRasterizer();
std::unique_ptr<TextRasterizer> CreateTextRasterizer(const FontFiles& files);
// A rasterizer with fixed-width metrics (size * 0.6 per code point) that draws
// nothing: deterministic layout for tests.
std::unique_ptr<TextRasterizer> CreateFakeTextRasterizer();

}  // namespace platform

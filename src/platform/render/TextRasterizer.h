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
};

// The font rasterizer (SDL_ttf) with the system's Noto fonts, or the files given.
std::unique_ptr<TextRasterizer> CreateTextRasterizer();
// A rasterizer with fixed-width metrics (size * 0.6 per code point) that draws
// nothing: deterministic layout for tests.
std::unique_ptr<TextRasterizer> CreateFakeTextRasterizer();

}  // namespace platform

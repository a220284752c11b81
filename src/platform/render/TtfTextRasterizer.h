// TtfTextRasterizer: the SDL_ttf implementation behind CreateTextRasterizer
// (see TextRasterizer.h for what it promises).
//
// Line breaks are decided at the canvas size of the text (one pixel per unit),
// then every line is drawn at `scale`: Measure and Rasterize therefore always
// agree on the number of lines, whatever the window size.
//
//   platform::TtfTextRasterizer text{platform::FontFiles{}};
//   platform::PixelImage pixels = text.Rasterize("侦探", style, 0.5f);
#pragma once

#include "platform/render/FontCache.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextRasterizer.h"

#include <string>
#include <vector>

namespace platform {

class TtfTextRasterizer : public TextRasterizer {
 public:
  explicit TtfTextRasterizer(FontFiles files);

  Vec2 Measure(std::string_view utf8, const TextStyle& style) override;
  PixelImage Rasterize(std::string_view utf8, const TextStyle& style, float scale) override;

 private:
  // A stretch of one line drawn with one font.
  struct Run {
    std::string utf8;
    bool emoji = false;
  };
  struct Layout {
    std::u32string points;
    std::vector<TextLine> lines;
    Vec2 size;  // canvas units
  };

  Layout LayOut(std::string_view utf8, const TextStyle& style);
  float Advance(TTF_Font* font, float pixels, char32_t point);
  bool UseEmoji(TTF_Font* font, char32_t point) const;
  std::vector<Run> SplitRuns(TTF_Font* font, std::u32string_view line) const;
  // Width of a run in pixels at the font's size.
  float RunWidth(TTF_Font* font, int pixels, const Run& run);
  // Fills with `font`, or draws the outline with `outlineFont` when it is given;
  // the pen advances by the fill's widths either way.
  void DrawLine(PixelImage& target, TTF_Font* font, TTF_Font* outlineFont, int pixels,
                const std::vector<Run>& runs, Vec2 pen, Color color);

  FontCache fonts_;
};

}  // namespace platform

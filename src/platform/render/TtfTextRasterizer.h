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
  bool HasColourGlyphs(std::string_view utf8) override;

  // What this rasterizer's fonts are doing (tests).
  const FontCache& Fonts() const { return fonts_; }

 private:
  // Where a character is drawn from: the main face (the cut, when there is
  // one), the full face behind the cut, or the emoji font.
  enum class Source { Main, Full, Emoji };
  // A stretch of one line drawn with one font.
  struct Run {
    std::string utf8;
    Source source = Source::Main;
  };
  // The faces of one style at one size; the full face is fetched on first need.
  struct Faces {
    int pixels = 0;
    bool bold = false;
    int outline = 0;
    TTF_Font* main = nullptr;
  };
  struct Layout {
    std::u32string points;
    std::vector<TextLine> lines;
    Vec2 size;  // canvas units
  };

  Layout LayOut(std::string_view utf8, const TextStyle& style);
  Source SourceOf(const Faces& faces, char32_t point);
  TTF_Font* FontOf(const Faces& faces, Source source);
  float Advance(const Faces& faces, char32_t point);
  std::vector<Run> SplitRuns(const Faces& faces, std::u32string_view line);
  // Width of a run in pixels at the faces' size.
  float RunWidth(const Faces& faces, const Run& run);
  // Fills with `fill`, or draws the outline with `outline` when it is given;
  // the pen advances by the fill's widths either way.
  void DrawLine(PixelImage& target, const Faces& fill, const Faces* outline, const std::vector<Run>& runs,
                Vec2 pen, Color color);

  FontCache fonts_;
};

}  // namespace platform

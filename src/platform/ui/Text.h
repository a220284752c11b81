// Text: a label drawn with the game's font through the UiContext's text
// rasterizer. The texture is rasterized at the output's pixel scale (times
// the node's world scale), so labels stay sharp in any window, and cached
// by text and style in the context's TextTextureCache.
//
// Layout: the text wraps within the rect width (horizontalOverflow Wrap) or
// runs on in one line per "\n" (Overflow); the block is placed in the rect
// by `alignment` (nine anchors), each line aligned the same way. Lines that
// do not fit the rect's height are cut off with verticalOverflow Truncate.
// Outline is rasterized with the glyphs; shadow is a second, offset draw.
// With fitWidth the text keeps to one line of the rect's width: a text too
// wide is drawn smaller, down to minFontSize, and what still does not fit is
// cut after a whole character with "…" (a name in a fixed place).
//
//   auto* title = node->AddComponent<platform::Text>(ui);
//   title->SetText("侦探事务所");
//   title->fontSize = 64;
//   title->alignment = platform::TextAnchor::MiddleCenter;
//   float w = title->PreferredWidth();          // for layout groups and fitters
#pragma once

#include "platform/render/TextRasterizer.h"
#include "platform/ui/ImageMesh.h"
#include "platform/ui/UiGraphic.h"

#include <string>

namespace platform {

class UiContext;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
// Fractions (x from the left, y from the bottom) of an anchor inside a box.
Vec2 AnchorFraction(TextAnchor anchor);

enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };

class Text : public UiGraphic, public LayoutSource {
 public:
  explicit Text(UiContext& ui);

  float fontSize = 36;
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
  float lineSpacing = 1;
  float outlineWidth = 0;  // canvas units; 0 = none
  Color outlineColor = Color::Black();
  bool shadow = false;
  Vec2 shadowOffset{2, -2};
  Color shadowColor{0, 0, 0, 0.5f};
  bool fitWidth = false;
  float minFontSize = 24;

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // Copies into the text already held: a label changed every frame (a line
  // being typed) keeps its storage.
  void SetText(std::string_view text) { text_.assign(text); }
  void SetText(const char* text) { text_.assign(text); }
  // Room for a text of `bytes` to come (a line about to be typed).
  void ReserveText(size_t bytes) { text_.reserve(bytes); }

  // Width of the text on one line per "\n"; height when wrapped in the rect width.
  float PreferredWidth() const override;
  float PreferredHeight() const override;
  // The style the rasterizer gets for the current rect.
  TextStyle Style() const;
  // The text's colour is drawn into its pixels (an outline, or colour glyphs
  // such as emoji, which a tint would darken) rather than tinting them.
  bool BakesColour() const;
  // What is drawn: the text itself, or with fitWidth its fitted cut.
  const std::string& ShownText() const;
  // Where the text's own box lies in the node's space, before truncation.
  Rect TextBox() const;

  void Draw(DrawContext& context) override;

 private:
  Vec2 Measure(const TextStyle& style) const;
  // With fitWidth: the size and cut that keep the text within `width`.
  void Fit() const;

  UiContext& ui_;
  std::string text_;
  ImageMesh mesh_;
  // The last measurement, since layout asks every frame.
  mutable std::string measuredText_;
  mutable TextStyle measuredStyle_;
  mutable Vec2 measured_;
  mutable bool hasMeasure_ = false;
  // Whether the last text shown has colour glyphs, and for which text.
  mutable std::string colourGlyphsText_;
  mutable bool colourGlyphs_ = false;
  mutable bool hasColourGlyphs_ = false;
  // The last fit and what it was made for.
  mutable std::string fitSource_, fitText_;
  mutable float fitFor_[3] = {-1, -1, -1};  // rect width, fontSize, minFontSize
  mutable bool fitBold_ = false;
  mutable float fitSize_ = 0;
};

}  // namespace platform

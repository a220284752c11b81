/*
 * Works out how a label is sized, cut, measured and placed, then draws its cached texture as one
 * quad, or two with a shadow. Draw and the layout queries build on the same chain: ShownText picks
 * the string, Style the settings, Measure the size and TextBox the place. Setters and public
 * fields invalidate nothing; the fit, the measurement and the colour glyph check each keep the
 * inputs they were made for and are redone when those differ. That is why const methods write to
 * mutable fields.
 */
#include "platform/ui/Text.h"

#include "platform/render/TextLayout.h"
#include "platform/render/Utf8.h"
#include "platform/scene/DrawContext.h"
#include "platform/scene/Node.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/UiContext.h"

#include <algorithm>
#include <cmath>

namespace platform {

Vec2 AnchorFraction(TextAnchor anchor) {
  // Relies on the enum running row by row from the top left: MiddleRight is 5, so column 2 gives x
  // 1 and row 1 gives y 0.5.
  int index = static_cast<int>(anchor);
  return {(index % 3) * 0.5f, 1 - (index / 3) * 0.5f};
}

Text::Text(UiContext& ui) : ui_(ui) {
  raycastTarget = false;
}

void Text::Fit() const {
  const float width = Transform().GetRect().width;
  // Any new input that affects the fit must be added to this comparison, or a stale size and cut
  // will be kept.
  if (fitSource_ == text_ && fitBold_ == bold && fitFor_[0] == width && fitFor_[1] == fontSize &&
      fitFor_[2] == minFontSize)
    return;
  fitSource_ = text_;
  fitBold_ = bold;
  fitFor_[0] = width;
  fitFor_[1] = fontSize;
  fitFor_[2] = minFontSize;
  fitText_ = text_;
  fitSize_ = fontSize;
  TextStyle style;
  style.bold = bold;
  auto wide = [&](std::string_view text, float size) {
    style.size = size;
    return !text.empty() && ui_.Text().Measure(text, style).x > width;
  };
  // Empty text also leaves here, so the division below has a real width to work with.
  if (!wide(text_, fontSize)) return;
  // The width grows with the size: start from the proportional size and step down to a fit.
  const float smallest = std::min(minFontSize, fontSize);
  style.size = fontSize;
  // At size 40, a text 260 wide in a rect of 200 starts from 30. Widths need not scale exactly,
  // hence the loop that follows.
  float size = std::floor(fontSize * width / ui_.Text().Measure(text_, style).x);
  size = std::clamp(size, smallest, fontSize);
  while (size > smallest && wide(text_, size)) size = std::max(smallest, size - 1);
  fitSize_ = size;
  if (!wide(text_, size)) return;
  // Still too wide at the smallest size: the longest head that fits with "…",
  // never parting a character from what joins it.
  std::u32string points = Utf8::Decode(text_);
  size_t keep = points.size();
  auto head = [&](size_t n) { return Utf8::Encode(points.substr(0, n)) + "…"; };
  while (keep > 0) {
    // At least one character goes, since the whole text is already known to be too wide.
    --keep;
    while (keep > 0 && (TextLayout::IsJoiner(points[keep]) || points[keep - 1] == U'\u200D')) --keep;
    if (!wide(head(keep), size)) break;
  }
  while (keep > 0 && points[keep - 1] == U' ') --keep;
  // If nothing fits, keep is 0 and the ellipsis stands alone.
  fitText_ = head(keep);
}

const std::string& Text::ShownText() const {
  if (!fitWidth) return text_;
  Fit();
  return fitText_;
}

TextStyle Text::Style() const {
  TextStyle style;
  style.size = fontSize;
  style.bold = bold;
  style.wrapWidth = horizontalOverflow == HorizontalOverflow::Wrap ? Transform().GetRect().width : 0;
  if (fitWidth) {
    // Fit must run before fitSize_ is read. Wrapping is turned off because the fitted text stays
    // on one line.
    Fit();
    style.size = fitSize_;
    style.wrapWidth = 0;
  }
  float column = AnchorFraction(alignment).x;
  // Exact comparison works because the fractions are exactly 0, 0.5 or 1.
  style.align = column == 0 ? TextAlign::Left : (column == 1 ? TextAlign::Right : TextAlign::Center);
  style.lineSpacing = lineSpacing;
  style.outlineWidth = outlineWidth;
  style.outlineColor = outlineColor;
  // Without an outline the glyphs are white and the vertex colour tints them,
  // so colour tweens reuse one texture; an outline or a colour glyph needs the
  // fill baked in.
  Color fill = DrawColor();
  // Baked colour is made opaque because Draw applies the alpha through the vertices, so a fade
  // does not change the style.
  style.color = BakesColour() ? fill.WithAlpha(1) : Color::White();
  return style;
}

bool Text::BakesColour() const {
  if (outlineWidth > 0) return true;
  const std::string& shown = ShownText();
  // The flag tells an unfilled cache from one filled for an empty string.
  if (!hasColourGlyphs_ || colourGlyphsText_ != shown) {
    colourGlyphs_ = !shown.empty() && ui_.Text().HasColourGlyphs(shown);
    colourGlyphsText_ = shown;
    hasColourGlyphs_ = true;
  }
  return colourGlyphs_;
}

Vec2 Text::Measure(const TextStyle& style) const {
  const std::string& shown = ShownText();
  if (!hasMeasure_ || measuredText_ != shown || !(measuredStyle_ == style)) {
    measured_ = shown.empty() ? Vec2{} : ui_.Text().Measure(shown, style);
    measuredText_ = shown;
    measuredStyle_ = style;
    hasMeasure_ = true;
  }
  return measured_;
}

float Text::PreferredWidth() const {
  TextStyle style = Style();
  // Without this the preferred width would depend on the width the rect has now.
  style.wrapWidth = 0;
  return Measure(style).x;
}

float Text::PreferredHeight() const {
  return Measure(Style()).y;
}

Rect Text::TextBox() const {
  Rect rect = Transform().GetRect();
  Vec2 size = Measure(Style());
  Vec2 f = AnchorFraction(alignment);
  // The spare space is shared out by the anchor: a text 100 wide centred in 300 starts 100 in. A
  // text larger than the rect gets a negative share and sticks out.
  return {rect.x + (rect.width - size.x) * f.x, rect.y + (rect.height - size.y) * f.y, size.x, size.y};
}

void Text::Draw(DrawContext& context) {
  if (text_.empty()) return;
  TextStyle style = Style();
  // The absolute value lets a mirrored node still get a positive raster scale; at zero there is
  // nothing to draw, and the divisions by scale below would fail.
  float scale = context.GetRenderer().GetViewport().scale * std::fabs(Transform().LossyScale().x);
  if (scale <= 0) return;
  TextTexture label = ui_.TextCache().Get(ShownText(), style, scale);
  if (!label.texture) return;

  Rect box = TextBox();
  float pad = outlineWidth;
  // The texture is the box padded by the outline on every side.
  Rect quad{box.x - pad, box.YMax() + pad - label.height / scale, label.width / scale, label.height / scale};
  Rect uv{0, 0, 1, 1};  // u0, v0, u1, v1
  // Quad and uv are cut together so the glyphs are not squashed. If a quad from 0 to 100 meets a
  // rect from 30 to 100, v runs from 0 to 0.7 and the quad keeps the upper 70.
  if (verticalOverflow == VerticalOverflow::Truncate) {
    Rect rect = Transform().GetRect();
    float top = std::min(quad.YMax(), rect.YMax()), bottom = std::max(quad.y, rect.y);
    if (top <= bottom) return;
    uv.y = (quad.YMax() - top) / quad.height;
    uv.height = (quad.YMax() - bottom) / quad.height;
    quad.y = bottom;
    quad.height = top - bottom;
  }

  Color tint = BakesColour() ? Color::White().WithAlpha(DrawColor().a) : DrawColor();
  // Drawn first so that the text covers it, and faded along with the label's own alpha.
  if (shadow) {
    mesh_.Clear();
    mesh_.Quad({quad.x + shadowOffset.x, quad.y + shadowOffset.y, quad.width, quad.height}, uv,
               shadowColor.WithAlpha(shadowColor.a * DrawColor().a));
    DrawLocal(context, label.texture.get(), mesh_.vertices, mesh_.indices);
  }
  mesh_.Clear();
  mesh_.Quad(quad, uv, tint);
  DrawLocal(context, label.texture.get(), mesh_.vertices, mesh_.indices);
}

}  // namespace platform

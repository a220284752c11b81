/*
 * Lays children along one axis and sizes them across the other, with axis 0 for width and 1 for
 * height. ChildSize serves both the preferred size and Arrange, so both start from the same child
 * measurements before free space is shared out.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include "platform/scene/Node.h"
#include "platform/ui/LayoutElement.h"

#include <algorithm>

namespace platform {

void HorizontalOrVerticalLayoutGroup::AppendSettings(std::vector<float>& out) const {
  out.insert(out.end(), {spacing, float(controlChildWidth), float(controlChildHeight),
                         float(childForceExpandWidth), float(childForceExpandHeight), float(vertical_)});
}

float HorizontalOrVerticalLayoutGroup::ChildSize(const Node& child, int axis) const {
  if (Controls(axis)) return LayoutElement::PreferredSize(child, axis, false);
  Rect r = child.Transform().GetRect();
  return axis == 0 ? r.width : r.height;
}

float HorizontalOrVerticalLayoutGroup::PreferredAlong(int axis) const {
  float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  // Sizes add up along the stacking axis, while across it the largest child decides: children of
  // 30 and 50 with spacing 10 need 90 along and 50 across, before padding.
  bool along = (axis == 1) == vertical_;
  float total = 0;
  int count = 0;
  ForEachLayoutChild([&](const Node& child) {
    float size = ChildSize(child, axis);
    total = along ? total + size : std::max(total, size);
    ++count;
  });
  if (along && count > 1) total += spacing * (count - 1);
  return pad + total;
}

void HorizontalOrVerticalLayoutGroup::Arrange(const std::vector<Node*>& children) {
  // An empty list would wrap the unsigned size() - 1 below and divide by zero.
  if (children.empty()) return;
  const int along = vertical_ ? 1 : 0, across = 1 - along;
  Rect own = Transform().GetRect();
  const Vec2 inner{own.width - padding.left - padding.right, own.height - padding.top - padding.bottom};
  const float innerAlong = along == 0 ? inner.x : inner.y, innerAcross = across == 0 ? inner.x : inner.y;
  Vec2 f = AnchorFraction(childAlignment);
  // Offsets run right (x) and down (y), so the vertical fraction flips.
  const float fractions[2] = {f.x, 1 - f.y};

  std::vector<float> sizes;
  float total = spacing * (children.size() - 1);
  for (const Node* child : children) {
    sizes.push_back(ChildSize(*child, along));
    total += sizes.back();
  }
  // With 320 inside, three children of 60 and spacing 10, the total is 200 and each slot gains 40.
  // An overfull row gains nothing and runs past the end.
  float extra = Expands(along) ? std::max(0.f, innerAlong - total) / children.size() : 0;
  // When expanding, the slots already hold the free space, so the row starts at the padding;
  // otherwise the alignment shifts the whole row.
  float cursor = Expands(along) ? 0 : std::max(0.f, innerAlong - total) * fractions[along];

  for (size_t i = 0; i < children.size(); ++i) {
    Node& child = *children[i];
    float slot = sizes[i] + extra;
    float sizeAlong = Controls(along) ? slot : sizes[i];
    // An uncontrolled child keeps its size and is aligned within its wider slot; for a controlled
    // one the shift is zero.
    float offsetAlong = cursor + (slot - sizeAlong) * fractions[along];
    float sizeAcross = ChildSize(child, across);
    if (Controls(across) && Expands(across)) sizeAcross = innerAcross;
    // This can be negative: a centred child thicker than the row overhangs both sides equally.
    float offsetAcross = (innerAcross - sizeAcross) * fractions[across];

    Vec2 size = along == 0 ? Vec2{sizeAlong, sizeAcross} : Vec2{sizeAcross, sizeAlong};
    Vec2 at = along == 0 ? Vec2{offsetAlong, offsetAcross} : Vec2{offsetAcross, offsetAlong};
    Place(child, padding.left + at.x, padding.top + at.y, size, controlChildWidth, controlChildHeight);
    cursor += slot + spacing;
  }
}

}  // namespace platform

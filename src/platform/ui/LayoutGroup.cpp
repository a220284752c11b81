#include "platform/ui/LayoutGroup.h"

#include "platform/scene/Node.h"
#include "platform/ui/LayoutElement.h"

namespace platform {

void LayoutGroup::CollectLayoutChildren(std::vector<Node*>& out) const {
  out.clear();
  for (const auto& child : GetNode()->Children())
    if (LayoutElement::TakesPart(*child)) out.push_back(child.get());
}

void LayoutGroup::Signature(const std::vector<Node*>& children, std::vector<float>& s) const {
  Rect own = Transform().GetRect();
  s.assign({own.width, own.height, padding.left, padding.right, padding.top, padding.bottom,
            static_cast<float>(childAlignment), static_cast<float>(children.size())});
  AppendSettings(s);
  for (const Node* child : children) {
    const RectTransform& rt = child->Transform();
    Rect r = rt.GetRect();
    s.insert(s.end(), {static_cast<float>(child->Id()), rt.Pivot().x, rt.Pivot().y, r.width, r.height,
                       LayoutElement::PreferredSize(*child, 0), LayoutElement::PreferredSize(*child, 1)});
  }
}

bool LayoutGroup::Rebuild() {
  // The lists are members kept from the last frame: an unchanged layout allocates nothing.
  CollectLayoutChildren(children_);
  Signature(children_, next_);
  if (next_ == signature_) return false;
  // A child's preferred height can depend on the width just given to it
  // (wrapped text), so arrange again once if the first pass changed that.
  for (int pass = 0; pass < 2 && next_ != signature_; ++pass) {
    Arrange(children_);
    std::swap(signature_, next_);
    Signature(children_, next_);
  }
  std::swap(signature_, next_);
  ++rebuilds_;
  return true;
}

void LayoutGroup::Place(Node& child, float x, float y, Vec2 size, bool setWidth, bool setHeight) const {
  RectTransform& rt = child.Transform();
  if (rt.AnchorMin() != Vec2{0, 1} || rt.AnchorMax() != Vec2{0, 1}) rt.SetAnchors({0, 1}, {0, 1});
  Rect current = rt.GetRect();
  Vec2 newSize{setWidth ? size.x : current.width, setHeight ? size.y : current.height};
  if (newSize != current.Size()) rt.SetSizeDelta(newSize);
  Vec2 pivot = rt.Pivot();
  // Anchors at (0, 1) refer to the parent's upper-left corner; the offset from
  // there goes right and down.
  Vec2 position{x + pivot.x * newSize.x, -(y + (1 - pivot.y) * newSize.y)};
  if (rt.AnchoredPosition() != position) rt.SetAnchoredPosition(position);
}

}  // namespace platform

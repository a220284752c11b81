// LayoutGroup: the base of the components that place their node's children
// (HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup). Children
// that are inactive or marked ignoreLayout are left alone.
//
// Layout runs once a frame before drawing (LayoutRebuilder). A group lays
// its children out again only when something it reads changed: its own size
// or settings, or a child's activity, pivot, size or preferred size.
//
// Children are placed from the parent's upper-left corner: their anchors
// become (0, 1) and their anchored positions are set for their pivots.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGraphic.h"

#include <vector>

namespace platform {

struct RectOffset {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};

class LayoutGroup : public Component, public LayoutSource {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Lays the children out if anything changed since the last time; true when it did.
  bool Rebuild();
  // Forces the next Rebuild.
  void SetDirty() { signature_.clear(); }
  int RebuildCount() const { return rebuilds_; }

 protected:
  void CollectLayoutChildren(std::vector<Node*>& out) const;
  // The children taking part, one by one, without building a list.
  template <typename F>
  void ForEachLayoutChild(F&& call) const {
    for (const auto& child : GetNode()->Children())
      if (LayoutElement::TakesPart(*child)) call(*child);
  }
  int LayoutChildCount() const {
    int count = 0;
    ForEachLayoutChild([&](const Node&) { ++count; });
    return count;
  }
  virtual void Arrange(const std::vector<Node*>& children) = 0;
  // Settings that change the layout, for the change check.
  virtual void AppendSettings(std::vector<float>& out) const = 0;
  // Puts a child at (x, y) from the upper-left corner of this rect (y down),
  // resizing it on the axes asked for.
  void Place(Node& child, float x, float y, Vec2 size, bool setWidth, bool setHeight) const;

 private:
  // Everything the arrangement depends on, into `out`.
  void Signature(const std::vector<Node*>& children, std::vector<float>& out) const;

  std::vector<Node*> children_;  // this frame's children taking part
  std::vector<float> signature_;
  std::vector<float> next_;      // the signature being compared, kept to reuse
  int rebuilds_ = 0;
};

}  // namespace platform

// HorizontalOrVerticalLayoutGroup: children in one row (horizontal) or one
// column (vertical), `spacing` apart, inside the padding.
//
// controlChildWidth/Height: the group sets the child's size on that axis to
// its preferred size; otherwise the child keeps its own. childForceExpand:
// along the row the free space is shared out equally among the children (as
// size when controlled, else as room around them); across the row the child
// fills the row's thickness when its size is controlled. Without expansion
// the row as a whole, and each child across it, is placed by childAlignment.
//
//   auto* column = list->AddComponent<platform::VerticalLayoutGroup>();
//   column->spacing = 12;
//   column->padding = {24, 24, 24, 24};
//   column->controlChildHeight = true;          // rows take their preferred heights
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace platform {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool controlChildWidth = false;
  bool controlChildHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  float PreferredWidth() const override { return PreferredAlong(0); }
  float PreferredHeight() const override { return PreferredAlong(1); }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  void Arrange(const std::vector<Node*>& children) override;
  void AppendSettings(std::vector<float>& out) const override;

 private:
  float PreferredAlong(int axis) const;
  float ChildSize(const Node& child, int axis) const;
  bool Controls(int axis) const { return axis == 0 ? controlChildWidth : controlChildHeight; }
  bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }

  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace platform

// GridLayoutGroup: children in cells of one size, filled row by row from
// the upper-left corner. The number of columns comes from the rect width
// (Flexible), or is fixed (FixedColumnCount), or follows from a fixed number
// of rows (FixedRowCount). The block of cells is placed by childAlignment.
//
//   auto* grid = panel->AddComponent<platform::GridLayoutGroup>();
//   grid->cellSize = {200, 240};
//   grid->spacing = {16, 16};
//   grid->constraint = platform::GridConstraint::FixedColumnCount;
//   grid->constraintCount = 4;
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace platform {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  float PreferredWidth() const override;
  float PreferredHeight() const override;
  // Columns and rows for `count` children.
  void GridShape(int count, int& columns, int& rows) const;

 protected:
  void Arrange(const std::vector<Node*>& children) override;
  void AppendSettings(std::vector<float>& out) const override;
};

}  // namespace platform

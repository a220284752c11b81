/*
 * Derives columns and rows from the child count and the constraint, then uses that one shape both
 * to report preferred sizes and to place the cells. Measuring and arranging must share it, or the
 * reported size would not match the block that is laid out.
 */
#include "platform/ui/GridLayoutGroup.h"

#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace platform {

void GridLayoutGroup::AppendSettings(std::vector<float>& out) const {
  out.insert(out.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<float>(constraint),
                         static_cast<float>(constraintCount)});
}

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
  // At least 1, because it is used as a divisor below.
  int fixed = std::max(1, constraintCount);
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      columns = fixed;
      break;
    case GridConstraint::FixedRowCount:
      // Rounds up: 7 children in 3 rows need 3 columns.
      columns = std::max(1, (count + fixed - 1) / fixed);
      break;
    case GridConstraint::Flexible: {
      float width = Transform().GetRect().width - padding.left - padding.right;
      // Each column but the last is followed by spacing, so one spacing is added to the width
      // first: 632 wide with cells of 200 and spacing 16 gives 648 / 216 = 3. The 0.001 keeps an
      // exact fit from losing a column to rounding.
      columns =
          std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
      break;
    }
  }
  rows = count == 0 ? 0 : (count + columns - 1) / columns;
  // 4 children with 3 fixed rows get 2 columns and fill only 2 rows, but 3 are still reported.
  if (constraint == GridConstraint::FixedRowCount) rows = std::max(rows, std::min(fixed, count));
}

float GridLayoutGroup::PreferredWidth() const {
  int columns = 0, rows = 0;
  const int count = LayoutChildCount();
  GridShape(count, columns, rows);
  // A wide rect may have room for more columns than there are children; the empty ones are not
  // counted.
  if (constraint == GridConstraint::Flexible) columns = std::min(columns, count);
  return padding.left + padding.right + columns * cellSize.x + std::max(0, columns - 1) * spacing.x;
}

float GridLayoutGroup::PreferredHeight() const {
  int columns = 0, rows = 0;
  GridShape(LayoutChildCount(), columns, rows);
  return padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
}

void GridLayoutGroup::Arrange(const std::vector<Node*>& children) {
  int count = static_cast<int>(children.size()), columns = 0, rows = 0;
  GridShape(count, columns, rows);
  if (count == 0) return;
  int used = std::min(columns, count);
  Rect own = Transform().GetRect();
  Vec2 block{used * cellSize.x + (used - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  Vec2 inner{own.width - padding.left - padding.right, own.height - padding.top - padding.bottom};
  Vec2 f = AnchorFraction(childAlignment);
  float startX = padding.left + (inner.x - block.x) * f.x;
  // The anchor fraction grows upward while offsets run down, hence the flip.
  float startY = padding.top + (inner.y - block.y) * (1 - f.y);
  for (int i = 0; i < count; ++i) {
    int column = i % columns, row = i / columns;
    Place(*children[i], startX + column * (cellSize.x + spacing.x), startY + row * (cellSize.y + spacing.y),
          cellSize, true, true);
  }
}

}  // namespace platform

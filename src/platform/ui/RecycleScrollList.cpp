/*
 * Turns the scroll offset into a window of item indices and moves a small pool of nodes to cover
 * it. SetItemCount sizes the content, clamps the offset and refills; after that LateUpdate calls
 * Refresh each frame, which reuses cells whose index left the window. Update runs the timed scroll
 * by writing the same offset that dragging changes. The ScrollRect is looked up on the list's own
 * node, and without it or its content there is nothing to place. Set the cell size, spacing and
 * padding before SetItemCount, since the content length is worked out there and in Awake.
 */
#include "platform/ui/RecycleScrollList.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/ScrollRect.h"

#include <utility>
#include <algorithm>
#include <cmath>

namespace platform {

void RecycleScrollList::Awake() {
  LayoutContent();
}

ScrollRect* RecycleScrollList::Scroll() const {
  return GetNode()->GetComponent<ScrollRect>();
}

Node* RecycleScrollList::Content() const {
  ScrollRect* scroll = Scroll();
  return scroll ? scroll->content.Get() : nullptr;
}

float RecycleScrollList::ViewLength() const {
  ScrollRect* scroll = Scroll();
  if (!scroll) return 0;
  Rect view = scroll->ViewBounds();
  return vertical ? view.height : view.width;
}

void RecycleScrollList::SetCellTemplate(const Prefab& prefab) {
  template_ = std::make_shared<const Prefab>(prefab);
  // The factory holds its own share of the prefab copy, so it stays usable wherever it is copied.
  // Cells already made are kept and not rebuilt.
  cellFactory = [prefab = template_] { return prefab->Build(); };
}

void RecycleScrollList::SetItemCount(int count) {
  count_ = std::max(0, count);
  // A selection past the new end is dropped without raising onSelectionChanged.
  if (selected_ >= count_) selected_ = -1;
  for (Cell& cell : cells_) cell.index = -1;  // everything is filled again
  LayoutContent();
  // A shorter list can leave the old offset past its end, so it is clamped after the layout and
  // before the cells are placed.
  SetScrollOffset(std::clamp(ScrollOffset(), 0.f, MaxScrollOffset()));
  Refresh();
}

void RecycleScrollList::LayoutContent() {
  Node* content = Content();
  if (!content) return;
  RectTransform& rt = content->Transform();
  // Spacing lies between cells only: 3 cells of 100 with spacing 10 and no padding give 320. The
  // max keeps an empty list from subtracting a gap.
  float length = paddingStart + paddingEnd + count_ * cellSize + std::max(0, count_ - 1) * spacing;
  if (vertical) {
    rt.SetAnchors({0, 1}, {1, 1});
    // With anchor and pivot on the start edge, offset 0 shows the first item and the content grows
    // away from that edge when the count changes.
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({0, length});
  } else {
    rt.SetAnchors({0, 0}, {0, 1});
    rt.SetPivot({0, 0.5f});
    rt.SetSizeDelta({length, 0});
  }
}

float RecycleScrollList::ScrollOffset() const {
  Node* content = Content();
  if (!content) return 0;
  Vec2 p = content->Transform().AnchoredPosition();
  // Content moves up (positive y) to reveal later rows but left (negative x) to reveal later
  // columns, so the sign flips to make the offset grow towards the end on both axes.
  return vertical ? p.y : -p.x;
}

void RecycleScrollList::SetScrollOffset(float offset) {
  Node* content = Content();
  if (!content) return;
  Vec2 p = content->Transform().AnchoredPosition();
  if (vertical) {
    p.y = offset;
  } else {
    p.x = -offset;
  }
  content->Transform().SetAnchoredPosition(p);
}

float RecycleScrollList::MaxScrollOffset() const {
  float length = paddingStart + paddingEnd + count_ * cellSize + std::max(0, count_ - 1) * spacing;
  return std::max(0.f, length - ViewLength());
}

float RecycleScrollList::OffsetOfIndex(int index, ListAlignment alignment) const {
  // Out-of-range indices go to the nearest item, and an empty list uses 0.
  index = std::clamp(index, 0, std::max(0, count_ - 1));
  float start = paddingStart + index * (cellSize + spacing);
  // Centers the cell in the view: index 39 with cells of 135, no spacing or padding and a view of
  // 600 gives 5265 + 67.5 - 300 = 5032.5. The clamp below keeps items near the ends from scrolling
  // past the content.
  if (alignment == ListAlignment::Center) start += cellSize / 2 - ViewLength() / 2;
  return std::clamp(start, 0.f, MaxScrollOffset());
}

void RecycleScrollList::JumpToIndex(int index, ListAlignment alignment) {
  animating_ = false;
  // Leftover inertia would carry the content away from the target on later frames.
  if (ScrollRect* scroll = Scroll()) scroll->StopMovement();
  SetScrollOffset(OffsetOfIndex(index, alignment));
  Refresh();
}

void RecycleScrollList::ScrollToIndex(int index, float duration, Ease ease, ListAlignment alignment) {
  // Also keeps zero and NaN out of the division by animDuration_ in Update.
  if (!std::isfinite(duration) || duration <= 0) {
    JumpToIndex(index, alignment);
    return;
  }
  if (ScrollRect* scroll = Scroll()) scroll->StopMovement();
  animating_ = true;
  animFrom_ = ScrollOffset();
  // The target is fixed here, so later changes to the count or cell size do not move it.
  animTo_ = OffsetOfIndex(index, alignment);
  animTime_ = 0;
  animDuration_ = duration;
  animEase_ = ease;
}

void RecycleScrollList::Update(float deltaTime) {
  if (!animating_) return;
  ScrollRect* scroll = Scroll();
  if (scroll && scroll->IsDragging()) {
    animating_ = false;
    return;
  }
  animTime_ += deltaTime;
  float t = std::min(1.f, animTime_ / animDuration_);
  SetScrollOffset(Lerp(animFrom_, animTo_, EaseValue(animEase_, t)));
  // Clears the velocity each frame so the ScrollRect's own glide does not add to the animated
  // offset.
  if (scroll) scroll->StopMovement();
  if (t >= 1) animating_ = false;
}

void RecycleScrollList::Select(int index) {
  // An index outside the list clears the selection. The event is raised even when the value is
  // unchanged, and its listeners run before the cells are refilled.
  selected_ = index >= 0 && index < count_ ? index : -1;
  onSelectionChanged.Invoke(selected_);
  RefreshCells();
}

Node* RecycleScrollList::CellForIndex(int index) const {
  for (const Cell& cell : cells_)
    if (cell.index == index && cell.node && cell.node->ActiveSelf()) return cell.node.Get();
  return nullptr;
}

void RecycleScrollList::PlaceCell(Node& node, int index) const {
  RectTransform& rt = node.Transform();
  float start = paddingStart + index * (cellSize + spacing);
  if (vertical) {
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({0, cellSize});
    // y points up, so later rows sit at more negative positions below the content's top.
    rt.SetAnchoredPosition({0, -start});
  } else {
    rt.SetAnchors({0, 0}, {0, 1});
    rt.SetPivot({0, 0.5f});
    rt.SetSizeDelta({cellSize, 0});
    rt.SetAnchoredPosition({start, 0});
  }
}

void RecycleScrollList::Fill(Cell& cell, int index) {
  cell.index = index;
  Node* node = cell.node.Get();
  // Placed and activated before onFillCell runs, so the callback gets a node already at its new
  // size and position.
  PlaceCell(*node, index);
  node->SetActive(true);
  if (onFillCell) onFillCell(*node, index);
}

void RecycleScrollList::Refresh() {
  Node* content = Content();
  if (!content || !cellFactory) return;
  // Cells whose nodes were destroyed elsewhere are forgotten, and replacements are made below as
  // needed.
  std::erase_if(cells_, [](const Cell& c) { return !c.node; });
  float step = cellSize + spacing;
  if (step <= 0) return;
  // The extra cell covers a view that starts partway through an item: a view of 500 with a step of
  // 100 gives 6, and at offset 250 with no padding they show items 2 to 7.
  int want = std::min(count_, static_cast<int>(std::ceil(ViewLength() / step)) + 1);
  // Held back near the end so the window stays full: 10 items and 6 cells give a first index of at
  // most 4.
  int first = std::clamp(static_cast<int>(std::floor((ScrollOffset() - paddingStart) / step)), 0,
                         std::max(0, count_ - want));
  int last = first + want;               // one past
  // At most `want` cells are added below, so this much room keeps the vector from reallocating and
  // leaving those pointers dangling.
  cells_.reserve(cells_.size() + want);  // `free` points into it while cells are added

  // Cells already showing an index in range stay; the rest are handed out.
  // The two lists are the members' storage, taken for this call and handed
  // back at its end, so a steady list allocates nothing.
  std::vector<bool> shown = std::exchange(shown_, {});
  std::vector<Cell*> free = std::exchange(free_, {});
  shown.assign(want, false);
  free.clear();
  for (Cell& cell : cells_) {
    // The shown test also frees a second cell holding the same index, so no item appears twice.
    if (cell.index >= first && cell.index < last && !shown[cell.index - first]) {
      shown[cell.index - first] = true;
    } else {
      free.push_back(&cell);
    }
  }
  // Free cells are handed out in the order they were made, so a list filled
  // anew keeps its cells in index order in the hierarchy.
  std::size_t next = 0;
  for (int index = first; index < last; ++index) {
    if (shown[index - first]) continue;
    if (next == free.size()) {
      std::unique_ptr<Node> made = cellFactory();
      if (!made) {
        Log::Warning("ui: {} made no cell", GetNode()->Path());
        return;
      }
      cells_.push_back({content->AddChild(std::move(made)), -1});
      free.push_back(&cells_.back());
    }
    Cell* cell = free[next++];
    Fill(*cell, index);
  }
  for (std::size_t unused = next; unused < free.size(); ++unused) {
    Cell* cell = free[unused];
    // Index -1 marks the cell as spare, so RefreshCells skips it and a later Refresh can hand it
    // out again.
    cell->index = -1;
    if (Node* node = cell->node.Get()) node->SetActive(false);
  }
  shown_ = std::move(shown);
  free_ = std::move(free);
}

void RecycleScrollList::RefreshCells() {
  // Refills cells at the indices they already hold, without moving the window.
  for (Cell& cell : cells_)
    if (cell.index >= 0 && cell.node) Fill(cell, cell.index);
}

}  // namespace platform

// RecycleScrollList: a long list on a ScrollRect that makes only the cells it
// can show. It has itemCount logical items of one size (cellSize along the
// list, spacing between), keeps as many cells as fit in the viewport plus
// one, and as the content scrolls it hands cells that left the view to the
// items that entered it, asking onFillCell to fill each for its index.
// Vertical lists run from the top down, horizontal ones left to right.
//
//   auto* list = view->AddComponent<platform::RecycleScrollList>();   // beside the ScrollRect
//   list->cellSize = 135;
//   list->SetCellTemplate(rowPrefab);
//   list->onFillCell = [&](platform::Node& cell, int index) { SetLabel(cell, ranks[index]); };
//   list->SetItemCount(1000);
//   list->ScrollToIndex(39, 2.f, platform::Ease::InOutQuint, platform::ListAlignment::Center);
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/ui/UiEvent.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Node;
class Prefab;
class ScrollRect;

enum class ListAlignment { Start, Center };

class RecycleScrollList : public Component {
 public:
  using CellFactory = std::function<std::unique_ptr<Node>()>;
  using FillCell = std::function<void(Node& cell, int index)>;

  bool vertical = true;
  float cellSize = 100;
  float spacing = 0;
  float paddingStart = 0;
  float paddingEnd = 0;
  CellFactory cellFactory;
  FillCell onFillCell;
  UiEvent<int> onSelectionChanged;

  // Cells are copies of the prefab (kept by value).
  void SetCellTemplate(const Prefab& prefab);
  void SetItemCount(int count);
  int ItemCount() const { return count_; }

  int SelectedIndex() const { return selected_; }
  // Selects, raises onSelectionChanged and refills the shown cells; -1 clears.
  void Select(int index);

  void JumpToIndex(int index, ListAlignment alignment = ListAlignment::Start);
  // Moves there over `duration` seconds along `ease`; a drag cancels it.
  void ScrollToIndex(int index, float duration, Ease ease = Ease::InOutQuint,
                     ListAlignment alignment = ListAlignment::Start);
  bool IsScrolling() const { return animating_; }

  // Scroll offset along the list (0: the first item at the start edge).
  float ScrollOffset() const;
  void SetScrollOffset(float offset);
  float MaxScrollOffset() const;
  float OffsetOfIndex(int index, ListAlignment alignment) const;

  // Cells made so far, and the cell showing `index` (null when not shown).
  int CellCount() const { return static_cast<int>(cells_.size()); }
  Node* CellForIndex(int index) const;
  // Re-places the cells for the current offset; Update does it every frame.
  void Refresh();
  // Fills every shown cell again.
  void RefreshCells();

  void Awake() override;
  void Update(float deltaTime) override;
  void LateUpdate(float /*deltaTime*/) override { Refresh(); }

 private:
  struct Cell {
    NodeRef node;
    int index = -1;
  };
  ScrollRect* Scroll() const;
  Node* Content() const;
  float ViewLength() const;
  void LayoutContent();
  void PlaceCell(Node& node, int index) const;
  void Fill(Cell& cell, int index);

  int count_ = 0;
  int selected_ = -1;
  std::vector<Cell> cells_;
  std::vector<bool> shown_;   // Refresh's working lists, kept to reuse
  std::vector<Cell*> free_;
  std::shared_ptr<const Prefab> template_;
  bool animating_ = false;
  float animFrom_ = 0, animTo_ = 0, animTime_ = 0, animDuration_ = 0;
  Ease animEase_ = Ease::InOutQuint;
};

}  // namespace platform

/*
 * Feeds a recycling list from its own vector of chapters and keeps one selected index. UpdateData
 * sets the count and jumps to the first card, while the list calls FillCell for the cells it
 * shows. JumpTo and ScrollTo move the list, then pass through UpdateSelection, which informs the
 * list and the listeners.
 */
#include "story/UIMainStoryScrollView.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "story/UIItemMainStory.h"

void UIMainStoryScrollView::Awake() {
  list = GetNode()->GetComponent<platform::RecycleScrollList>();
  if (!list) {
    platform::Log::Error("UIMainStoryScrollView: no RecycleScrollList beside it");
    return;
  }
  list->onFillCell = [this](platform::Node& cell, int index) { FillCell(cell, index); };
}

void UIMainStoryScrollView::FillCell(platform::Node& cell, int index) {
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  if (auto* card = cell.GetComponent<UIItemMainStory>())
    card->UpdateContent(items[index], index == selectedIndex);
}

void UIMainStoryScrollView::UpdateData(const std::vector<Item>& newItems) {
  // Replaced before the count is set, because cells are filled from this vector.
  items = newItems;
  if (!list) return;
  list->SetItemCount(static_cast<int>(items.size()));
  if (items.empty()) return;
  JumpTo(0, platform::ListAlignment::Center);
}

void UIMainStoryScrollView::JumpTo(int index, platform::ListAlignment alignment) {
  // With 3 items, -1 and 3 are ignored, which keeps the lookup in UpdateSelection within range.
  if (!list || index < 0 || index >= static_cast<int>(items.size())) return;
  list->JumpToIndex(index, alignment);
  UpdateSelection(index);
}

void UIMainStoryScrollView::ScrollTo(int index, float duration, platform::ListAlignment alignment) {
  if (!list || index < 0 || index >= static_cast<int>(items.size())) return;
  list->ScrollToIndex(index, duration, platform::Ease::InOutQuint, alignment);
  UpdateSelection(index);
}

void UIMainStoryScrollView::UpdateSelection(int index) {
  // Stored before Select, since the refill it causes compares each index with this one.
  selectedIndex = index;
  // The list's own selection event is the shared context's; it also refills the shown cards.
  list->Select(index);
  OnActionSelectionChanged.Invoke(index, items[index]);
}

void UIMainStoryScrollView::RefreshCells() {
  if (list) list->RefreshCells();
}

// UIMainStoryScrollView: the list of chapter cards of the story page (the
// view's `listStory`). It sits beside a ScrollRect and a RecycleScrollList
// whose cell template (`cellPrefab`, the "cell" of the list in the view
// template) carries a UIItemMainStory; only the cards that fit are made and
// they are refilled as the list scrolls.
//
//   listStory->OnActionSelectionChanged.Add(onSelect);
//   listStory->UpdateData(story->listChapterData);   // selects 0, centred on it
//   listStory->ScrollTo(2, 0.5f, platform::ListAlignment::Center);
#pragma once

#include "foundation/MonoBase.h"
#include "foundation/MulticastAction.h"
#include "platform/ui/RecycleScrollList.h"
#include "tables/modules/ChaptersDataModule.h"

#include <memory>
#include <vector>

class UIMainStoryScrollView : public MonoBase {
 public:
  using Item = std::shared_ptr<ChaptersDataItem>;

  void UpdateData(const std::vector<Item>& items);
  void JumpTo(int index, platform::ListAlignment alignment = platform::ListAlignment::Center);
  void ScrollTo(int index, float duration,
                platform::ListAlignment alignment = platform::ListAlignment::Center);
  void UpdateSelection(int index);
  // Fills every shown card again (after progress changed).
  void RefreshCells();

  int SelectedIndex() const { return selectedIndex; }
  platform::RecycleScrollList* List() const { return list; }

  MulticastAction<int, Item> OnActionSelectionChanged;

  void Awake() override;

 private:
  void FillCell(platform::Node& cell, int index);

  std::vector<Item> items;
  int selectedIndex = -1;
  platform::RecycleScrollList* list = nullptr;
};

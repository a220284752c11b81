/*
 * Drives a 1000-row scroll list in a scene without real rendering. Build makes a fresh view with a
 * ScrollRect and a RecycleScrollList, and its two callbacks record how many cells were made and
 * which rows were filled. The tests then move the list by offset, by jump, by timed scroll or by
 * drag, and compare the offset, the rows that have cells and those two records. A row takes 90
 * plus 10 spacing, so offset / 100 gives the first visible row.
 */
#include "platform/ui/RecycleScrollList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include "UiFixture.h"

#include <set>
#include <string>
#include <vector>

namespace platform::test {
namespace {

class ScrollListTest : public UiFixture {
 protected:
  ScrollRect* scroll = nullptr;
  RecycleScrollList* list = nullptr;
  // Row indices in the order they were filled; tests clear it just before the step whose refills
  // they count.
  std::vector<int> filled;
  int made = 0;

  // The view is 500 long on the scrolling axis in both layouts, so the same offsets and cell
  // counts hold for either.
  void Build(bool vertical) {
    Node* view = Child(root, "listRank", vertical ? Vec2{600, 500} : Vec2{500, 200});
    Node* content = view->CreateChild("Content");
    scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = !vertical;
    scroll->vertical = vertical;
    list = view->AddComponent<RecycleScrollList>();
    list->vertical = vertical;
    list->cellSize = 90;
    list->spacing = 10;
    list->cellFactory = [this] {
      ++made;
      auto cell = Node::Create("Cell");
      cell->AddComponent<Text>(ui);
      return cell;
    };
    list->onFillCell = [this](Node& cell, int index) {
      filled.push_back(index);
      cell.GetComponent<Text>()->SetText("第 " + std::to_string(index + 1) + " 条线索");
    };
    // Comes after the sizes and both callbacks are set: the first test finds cells made and filled
    // right after Build, with no Refresh.
    list->SetItemCount(1000);
  }
  // Asks for a cell at each index; a row without a cell gives null and is left out.
  std::set<int> ShownIndices() const {
    std::set<int> shown;
    for (int i = 0; i < list->ItemCount(); ++i)
      if (list->CellForIndex(i)) shown.insert(i);
    return shown;
  }
};

TEST_F(ScrollListTest, CellsAreReusedWhileScrollingAThousandRows) {
  Build(true);
  EXPECT_EQ(made, 6);  // 500 / 100 visible, plus one
  EXPECT_EQ(ShownIndices(), (std::set<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(list->CellForIndex(3)->GetComponent<Text>()->GetText(), "第 4 条线索");

  // A step of 37 does not divide the row pitch of 100, so the stops fall at many different points
  // within a row.
  for (float offset = 0; offset <= list->MaxScrollOffset(); offset += 37) {
    list->SetScrollOffset(offset);
    list->Refresh();
    int first = static_cast<int>(offset / 100);
    ASSERT_TRUE(list->CellForIndex(first)) << offset;
    // The cell of `first` sits where that row belongs in the content.
    EXPECT_FLOAT_EQ(list->CellForIndex(first)->Transform().AnchoredPosition().y, -100.f * first);
  }
  EXPECT_EQ(made, 6);
  EXPECT_EQ(list->CellCount(), 6);
  EXPECT_TRUE(ShownIndices().count(999));

  filled.clear();
  // The cells hold 994..999 at the end. Going back 100 makes 993 the first row, so only that row
  // needs filling, in the cell that 999 gave up.
  list->SetScrollOffset(list->MaxScrollOffset() - 100);  // one row back: one cell refilled
  list->Refresh();
  EXPECT_EQ(filled, (std::vector<int>{993}));
}

TEST_F(ScrollListTest, JumpScrollAndSelectionWorkAlongEitherAxis) {
  for (bool vertical : {true, false}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    made = 0;
    Build(vertical);
    float view = vertical ? 500 : 500;
    list->JumpToIndex(40, ListAlignment::Center);
    // Row 40 starts at 4000 and its middle is at 4045; less half the view, 250, that gives 3795.
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 40 * 100 + 45 - view / 2);
    EXPECT_TRUE(list->CellForIndex(40));
    list->JumpToIndex(0, ListAlignment::Center);  // clamped at the start
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 0);

    list->ScrollToIndex(12, 2, Ease::InOutQuint, ListAlignment::Start);
    list->Update(1);
    EXPECT_NEAR(list->ScrollOffset(), 600, 1);  // halfway along a symmetric ease
    // The total of 2.5 runs past the duration of 2, and the scroll must stop exactly on row 12 at
    // 1200.
    list->Update(1.5f);
    EXPECT_FALSE(list->IsScrolling());
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 1200);

    std::vector<int> selected;
    list->onSelectionChanged.AddListener([&](int i) { selected.push_back(i); });
    filled.clear();
    list->Select(13);
    EXPECT_EQ(selected, (std::vector<int>{13}));
    EXPECT_EQ(list->SelectedIndex(), 13);
    EXPECT_EQ(filled.size(), static_cast<size_t>(list->CellCount()));  // shown cells refilled
    // Removes this pass's view before the next Build, and with it the listener that refers to the
    // local selected.
    Destroy(root->GetChild(0));
    scene.FlushDestroyed();
  }
}

TEST_F(ScrollListTest, ScrollRectDragClampsAndSpringsBack) {
  Build(true);
  scroll->movementType = MovementType::Elastic;
  PointerEventData e;
  e.worldPosition = {540, 960};
  scroll->OnBeginDrag(e);
  e.worldPosition = {540, 960 - 300};  // pull the top of the list down past its edge
  scroll->OnDrag(e);
  float pulled = list->ScrollOffset();
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -300);  // elastic gives less than the pull
  scroll->OnEndDrag(e);
  // Two seconds of frames give the spring time to bring the list back to its edge.
  for (int i = 0; i < 120; ++i) scroll->LateUpdate(1 / 60.f);
  EXPECT_NEAR(list->ScrollOffset(), 0, 0.5f);

  scroll->movementType = MovementType::Clamped;
  e.worldPosition = {540, 960};
  scroll->OnBeginDrag(e);
  e.worldPosition = {540, 960 - 600};
  scroll->OnDrag(e);
  EXPECT_NEAR(list->ScrollOffset(), 0, 0.01f);
  // The drag is measured from where it began, 960, and not from the last pointer position: the
  // result is 1000, although the pointer has moved 1600 since the previous event.
  e.worldPosition = {540, 960 + 1000};
  scroll->OnDrag(e);
  EXPECT_NEAR(list->ScrollOffset(), 1000, 0.01f);
  // The normalized position runs from 1 at the top down to 0 at the end, opposite to the offset.
  EXPECT_NEAR(scroll->NormalizedPosition().y, 1 - 1000 / list->MaxScrollOffset(), 1e-4f);
}

}  // namespace
}  // namespace platform::test

/*
 * Builds small node trees, runs LayoutRebuilder on the root and compares the resulting rects with
 * positions worked out by hand. The line and grid tests read child rects from the group's
 * upper-left corner, while the fitter test follows a text's height up into its parent's size. It
 * also uses the count Run returns to show that an unchanged tree is not laid out again. The last
 * test needs no layout pass, since the label fits its text to its own rect.
 */
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"

#include "UiFixture.h"

#include <vector>

namespace platform::test {
namespace {

// Child rects relative to the group's upper-left corner, y down.
Rect FromTopLeft(Node* group, Node* child) {
  // World y grows upwards, so the distance from the top is the difference of the two upper edges,
  // not of the `y` values.
  Rect g = group->Transform().WorldRect(), c = child->Transform().WorldRect();
  return {c.x - g.x, g.YMax() - c.YMax(), c.width, c.height};
}

// `expected` holds exactly the rects of children A and B, in that order; the test indexes 0 and 1
// without checking the size.
struct LineCase {
  const char* name;
  bool vertical;
  bool controlWidth, controlHeight, expandWidth, expandHeight;
  TextAnchor alignment;
  std::vector<Rect> expected;  // x, y from the upper-left (y down), width, height
};

class LayoutTest : public UiFixture {};

// The padding leaves 280 x 180 inside. Centred, the column is 20 + 5 + 30 = 55 high and starts at
// 10 + (180 - 55) / 2 = 72.5. With heights controlled and expanded, the preferred 0 and 50 plus
// spacing leave 125, so each child gains 62.5. In the expanded row 280 - 105 = 175 is free, so
// each slot gains 87.5 and B starts at 10 + 127.5 + 5 = 142.5, while both children keep their own
// width.
TEST_F(LayoutTest, LineGroupsPlaceChildrenByTheirSettings) {
  // A 300 x 200 group, padding 10, spacing 5; children 40 x 20 and 60 x 30,
  // the second prefers 80 x 50.
  const LineCase cases[] = {
      {"vertical, upper-left, nothing controlled",
       true,
       false,
       false,
       false,
       false,
       TextAnchor::UpperLeft,
       {{10, 10, 40, 20}, {10, 35, 60, 30}}},
      {"vertical, centred",
       true,
       false,
       false,
       false,
       false,
       TextAnchor::MiddleCenter,
       {{130, 72.5f, 40, 20}, {120, 97.5f, 60, 30}}},
      {"vertical, width controlled and expanded",
       true,
       true,
       false,
       true,
       false,
       TextAnchor::UpperLeft,
       {{10, 10, 280, 20}, {10, 35, 280, 30}}},
      // A child with nothing to say about its size prefers 0 when its size is controlled.
      {"vertical, heights controlled: preferred sizes",
       true,
       false,
       true,
       false,
       false,
       TextAnchor::UpperLeft,
       {{10, 10, 40, 0}, {10, 15, 60, 50}}},
      {"vertical, heights controlled and expanded share the free space",
       true,
       false,
       true,
       false,
       true,
       TextAnchor::UpperLeft,
       {{10, 10, 40, 62.5f}, {10, 77.5f, 60, 112.5f}}},
      {"horizontal, lower-right",
       false,
       false,
       false,
       false,
       false,
       TextAnchor::LowerRight,
       {{185, 170, 40, 20}, {230, 160, 60, 30}}},
      {"horizontal, expanded without control spreads the slots",
       false,
       false,
       false,
       true,
       false,
       TextAnchor::UpperLeft,
       {{10, 10, 40, 20}, {142.5f, 10, 60, 30}}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    Node* group = Child(root, "Group", {300, 200});
    Node* a = Child(group, "A", {40, 20});
    Node* b = Child(group, "B", {60, 30});
    // These preferences count only on an axis the group controls; elsewhere B keeps its 60 x 30.
    auto* element = b->AddComponent<LayoutElement>();
    element->preferredWidth = 80;
    element->preferredHeight = 50;
    HorizontalOrVerticalLayoutGroup* layout = nullptr;
    if (c.vertical) {
      layout = group->AddComponent<VerticalLayoutGroup>();
    } else {
      layout = group->AddComponent<HorizontalLayoutGroup>();
    }
    layout->padding = {10, 10, 10, 10};
    layout->spacing = 5;
    layout->controlChildWidth = c.controlWidth;
    layout->controlChildHeight = c.controlHeight;
    layout->childForceExpandWidth = c.expandWidth;
    layout->childForceExpandHeight = c.expandHeight;
    layout->childAlignment = c.alignment;
    LayoutRebuilder::Run(*root);
    EXPECT_EQ(FromTopLeft(group, a), c.expected[0]);
    EXPECT_EQ(FromTopLeft(group, b), c.expected[1]);
    // Destroy alone leaves the node until the flush. Freeing it here gives the next case an empty
    // root; `group`, `a` and `b` must not be used after this.
    Destroy(group);
    scene.FlushDestroyed();
  }
}

TEST_F(LayoutTest, GridFillsRowsAndSkipsIgnoredAndInactiveChildren) {
  Node* group = Child(root, "Grid", {330, 400});
  auto* grid = group->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 20};
  grid->childAlignment = TextAnchor::UpperCenter;
  std::vector<Node*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Child(group, "Cell", {1, 1}));
  // Neither of these two may take a cell: the inactive one is left out, and the ignored one keeps
  // the size it was given.
  Child(group, "Hidden", {1, 1})->SetActive(false);
  Child(group, "Badge", {7, 7})->AddComponent<LayoutElement>()->ignoreLayout = true;
  LayoutRebuilder::Run(*root);

  // Flexible: three columns (320 wide) centred in 330.
  EXPECT_EQ(FromTopLeft(group, cells[0]), (Rect{5, 0, 100, 50}));
  // Columns are 110 apart, so the third starts at 5 + 220. The fifth cell is in the second row, at
  // 5 + 110 and 50 + 20 down: the short row keeps to the columns and is not centred by itself.
  EXPECT_EQ(FromTopLeft(group, cells[2]), (Rect{225, 0, 100, 50}));
  EXPECT_EQ(FromTopLeft(group, cells[4]), (Rect{115, 70, 100, 50}));
  EXPECT_EQ(group->Find("Badge")->Transform().GetRect().width, 7);
  // Two rows of 50 and one gap of 20. Counting both extra children would make seven cells and a
  // third row.
  EXPECT_FLOAT_EQ(grid->PreferredHeight(), 120);

  // No layout run is needed, as the preferred size follows the settings at once. Five cells and
  // four gaps make 500 + 40; a sixth cell would make 650.
  grid->constraint = GridConstraint::FixedRowCount;
  grid->constraintCount = 1;
  EXPECT_FLOAT_EQ(grid->PreferredWidth(), 540);
}

TEST_F(LayoutTest, FitterGrowsContentAndUnchangedGroupsAreSkipped) {
  Node* content = Child(root, "Content", {400, 10});
  auto* column = content->AddComponent<VerticalLayoutGroup>();
  column->spacing = 10;
  column->controlChildHeight = true;
  column->childForceExpandHeight = false;
  content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  auto* label = Child(content, "Label", {400, 10})->AddComponent<Text>(ui);
  label->fontSize = 20;
  label->SetText("一二三四五六七八九十");  // 10 x 12 = 120 wide: wraps in 100
  Child(content, "Row", {400, 30})->AddComponent<LayoutElement>()->preferredHeight = 30;
  // At 12 a character, eight fit in 100, so the ten characters take two lines.
  label->Transform().SetSizeDelta({100, 10});
  column->childForceExpandWidth = false;

  // Run returns how many groups it laid out, and the column is the only one here.
  EXPECT_EQ(LayoutRebuilder::Run(*root), 1);
  float labelHeight = label->PreferredHeight();
  EXPECT_GT(labelHeight, 20.f);  // two lines
  // The fitter takes the column's preferred height: the label, one gap of 10 and the row's 30.
  EXPECT_FLOAT_EQ(content->Transform().GetRect().height, labelHeight + 10 + 30);
  EXPECT_FLOAT_EQ(label->Transform().GetRect().height, labelHeight);

  EXPECT_EQ(LayoutRebuilder::Run(*root), 0);  // nothing changed
  // Changing the text alone is enough to have the parent column laid out again, and the content
  // shrinks with it.
  label->SetText("短");
  EXPECT_EQ(LayoutRebuilder::Run(*root), 1);
  EXPECT_FLOAT_EQ(content->Transform().GetRect().height, label->PreferredHeight() + 40);
}

// A fitted label keeps to one line of its rect: with fixed-width text (0.6 of
// the size a character) a 100-wide rect holds 4 characters at 36, 6 at 27 and
// 6 at the smallest size 24 once the last is "…".
TEST_F(LayoutTest, AFittedLabelShrinksThenCutsAfterAWholeCharacterWithAnEllipsis) {
  struct Case {
    const char* text;
    float size;
    const char* shown;
  };
  // Sizes go down in whole steps: six characters would fit at 100 / 3.6 = 27.7, so 27 is used. The
  // eight-character name is 115.2 wide even at 24, so it is cut as well.
  const Case cases[] = {
      {"abcd", 36, "abcd"},          // 86.4 wide: fits as it is
      {"abcdef", 27, "abcdef"},      // 129.6 at 36; 97.2 at 27
      {"abcdefghij", 24, "abcde…"},  // 144 even at 24: five and the ellipsis are 86.4
      {"侦探林小满侦探林", 24, "侦探林小满…"},
      {"abcd efghij", 24, "abcd…"},  // no space before the ellipsis
      {"", 36, ""},
  };
  // One label serves all the cases, so each must undo the last one's shrinking: the empty text is
  // back at 36 after a cut at 24.
  auto* label = Child(root, "Name", {100, 40})->AddComponent<Text>(ui);
  label->fontSize = 36;
  label->fitWidth = true;
  label->minFontSize = 24;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    label->SetText(c.text);
    EXPECT_EQ(label->ShownText(), c.shown);
    EXPECT_FLOAT_EQ(label->Style().size, c.size);
    EXPECT_FLOAT_EQ(label->Style().wrapWidth, 0) << "one line";
    EXPECT_LE(label->TextBox().width, 100.f);
    EXPECT_EQ(label->GetText(), c.text) << "the text itself is kept";
  }
  // A wider rect gives the whole name back.
  label->SetText("abcdefghij");
  // Only the rect changes here, so the fit must follow the width as well as the text. Ten
  // characters at 36 are 216 wide and fit in 400.
  label->Transform().SetSizeDelta({400, 40});
  EXPECT_EQ(label->ShownText(), "abcdefghij");
  EXPECT_FLOAT_EQ(label->Style().size, 36);
}

}  // namespace
}  // namespace platform::test

// The level templates the generator writes, held against what the game expects:
// a find level's tree (the battle's own LevelItemTree, from the metadata the
// generator writes) parsed with the battle's component registry; a search
// scene's tree against its placements.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "FindLevelGenerator.h"
#include "FindLevelTemplate.h"
#include "SearchLevelTemplate.h"
#include "SearchSceneGenerator.h"
#include "battle/view/BattleComponents.h"
#include "battle/template/LevelItemTree.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineOptions.h"
#include "platform/scene/Prefab.h"
#include "ui/UIComponents.h"

namespace assetgen {
namespace {

using nlohmann::json;

// The metadata exactly as the generator writes it, from hand-placed differences.
json FindMeta(int id, const std::vector<Difference>& differences) {
  // Only the id, the name and the differences are set; the pictures stay default-built, so these
  // tests run without drawing a level.
  FindLevelSpec spec;
  spec.id = id;
  spec.name = "find_" + std::to_string(id);
  FindLevelResult result;
  result.differences = differences;
  return FindLevelGenerator::Metadata(spec, result);
}

platform::EngineOptions Headless() {
  platform::EngineOptions options;
  options.headless = true;
  options.fakeText = true;
  options.clock = platform::ClockKind::Virtual;
  options.store = platform::StoreKind::Memory;
  options.windowSize = {16, 16};
  return options;
}

// Looks at direct children only and returns the first match, or null. The pointer refers into
// node, so node must stay alive while it is used. The contains check comes first because
// operator[] on a const json must not be given a missing key.
const json* Child(const json& node, const std::string& name) {
  if (!node.contains("children")) return nullptr;
  for (const json& c : node["children"])
    if (c.value("name", "") == name) return &c;
  return nullptr;
}

// Works like Child, but matches the type of the components on this one node; the same lifetime
// rule applies to the result.
const json* Component(const json& node, const std::string& type) {
  if (!node.contains("components")) return nullptr;
  for (const json& c : node["components"])
    if (c.value("type", "") == type) return &c;
  return nullptr;
}

struct FindCase {
  const char* label;
  std::vector<Difference> differences;
  std::string specialIcon;
};

TEST(FindLevelTemplateTest, TreeParsesWithTheBattlesComponents) {
  const std::vector<FindCase> cases = {
      {"plain", {{1, "removed", {850, 443, 85, 87}}, {2, "added", {40, 60, 44, 120}}}, ""},
      // The clue goes on the highest group, wherever it is listed.
      {"special",
       {{2, "mirrored", {300, 300, 64, 64}},
        {3, "resized", {700, 100, 150, 90}},
        {1, "swapped", {28, 28, 50, 50}}},
       "clue_glass"},
  };
  platform::Engine engine(Headless());
  // Both registrations must come before Prefab::Parse, which is given this registry to resolve the
  // component types in the tree.
  RegisterUIComponents(engine);
  RegisterBattleComponents(engine.Components(), engine.Ui());
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.label);
    const json meta = FindMeta(1103, c.differences);
    const json made = LevelItemTree::Build(meta, c.specialIcon);

    // The tree is dumped to text and parsed again, so its written form is covered as well; the
    // collected errors are printed if no prefab comes back.
    std::vector<std::string> errors;
    auto prefab =
        platform::Prefab::Parse(made.dump(2), FindLevelTemplate::Address(1103), engine.Components(), &errors);
    ASSERT_TRUE(prefab.has_value()) << ::testing::PrintToString(errors);
    EXPECT_EQ(prefab->Name(), "LevelItem_1103");
  }
}

TEST(FindLevelTemplateTest, EachDifferenceIsATwinPairOfMarksWithTheGamesChildren) {
  const json meta = FindMeta(2001, {{1, "removed", {100, 100, 60, 60}}, {2, "added", {500, 300, 80, 44}}});
  const json tree = LevelItemTree::Build(meta, "clue_map");
  ASSERT_NE(Component(tree, "LevelItem"), nullptr);
  EXPECT_EQ(Component(tree, "LevelItem")->at("ItemId"), 2001);
  std::map<int, int> marksOfGroup;
  std::map<int, std::string> iconOfGroup;
  for (const auto& [window, half] : {std::pair{"TopMask", "Top"}, std::pair{"BottomMask", "Bottom"}}) {
    SCOPED_TRACE(half);
    const json* w = Child(tree, window);
    ASSERT_NE(w, nullptr);
    const json* h = Child(*w, half);
    ASSERT_NE(h, nullptr);
    EXPECT_NE(Component(*h, "DragBehavior"), nullptr);
    for (const json& mark : h->at("children")) {
      const json* item = Component(mark, "UIFindMarkItem");
      ASSERT_NE(item, nullptr);
      const int group = item->at("groupIndex").get<int>();
      ++marksOfGroup[group];
      iconOfGroup[group] = item->at("specialIcon").get<std::string>();
      for (const char* child : {"btnClick", "picSelectMask", "picTip", "Trail"})
        EXPECT_NE(Child(mark, child), nullptr) << child;
    }
  }
  // Marks are counted across both halves: one in Top and one in Bottom make 2 for each group. The
  // clue belongs to the highest group, here 2, and group 1 keeps an empty icon.
  EXPECT_EQ(marksOfGroup, (std::map<int, int>{{1, 2}, {2, 2}}));
  EXPECT_EQ(iconOfGroup, (std::map<int, std::string>{{1, ""}, {2, "clue_map"}}));
  // The anchored centre, y up, is where the difference is in the picture (y down).
  const json& first = tree["children"][0]["children"][0]["children"][0];
  // Box 100, 100, 60, 60 has its centre at 130, 130. Measured from the middle of a 1080 by 780
  // picture that is 130 - 540 = -410 across and 390 - 130 = 260 up.
  EXPECT_EQ(first["rect"]["anchoredPosition"], json::array({130 - 540, 390 - 130}));
}

TEST(FindLevelTemplateTest, SpecialIconsComeFromTheLevelSheet) {
  struct Case {
    const char* label;
    const char* csv;
    std::map<int, std::string> icons;
  };
  // Icons are keyed by PrefabItemId, not ID: the quoted row with ID 1105 is found under 1205.
  // Columns are located by their header, rows with an empty icon such as 1104 are left out, and
  // both CRLF and LF line ends are accepted.
  const std::vector<Case> cases = {
      {"rows with and without a clue",
       "ID,PrefabItemId,SpecialIcon,Time,Difficulty\r\n1103,1103,clue_glass,90,10\r\n1104,1104,,90,10\r\n"
       "\"1105\",1205,\"clue_ticket\",85,10\r\n",
       {{1103, "clue_glass"}, {1205, "clue_ticket"}}},
      {"columns in another order", "SpecialIcon,ID,PrefabItemId\nclue_rope,1,1302\n", {{1302, "clue_rope"}}},
      {"an id that is no number is skipped",
       "ID,PrefabItemId,SpecialIcon\n1,x12,clue_map\n2,1305,clue_map\n",
       {{1305, "clue_map"}}},
      {"no SpecialIcon column", "ID,PrefabItemId,Time\n1,1001,60\n", {}},
      {"no sheet", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FindLevelTemplate::SpecialIcons(c.csv), c.icons) << c.label;
}

TEST(SearchLevelTemplateTest, ElementsSitInTheDraggablePictureWithTheirGroupsAndGrades) {
  SearchSceneSpec spec;
  spec.name = "search_probe";
  spec.prefab = "SearchLevel_Probe";
  spec.width = 2000;
  spec.height = 3000;
  SearchSceneResult result;
  // Boxes here start at their top left corner in picture pixels with y down; the expected
  // positions further on are centres measured from the middle of the picture with y up.
  result.elements = {
      {1, 101, 1, {100, 200, 80, 60}, 0, "Textures/SearchLevel/search_probe/element_1.png"},
      {2, 101, 2, {900, 1500, 40, 30}, 25, "Textures/SearchLevel/search_probe/element_2.png"},
      {3, 102, 1, {1800, 2800, 100, 100}, 0, "Textures/SearchLevel/search_probe/element_3.png"}};
  result.covers = {{{910, 1490, 30, 40}, "Textures/SearchLevel/search_probe/cover_1.png"}};
  // The tree is built from the metadata the generator makes, not from result directly, so a field
  // lost in Metadata would show up here too.
  const json tree = SearchLevelTemplate::Build(SearchSceneGenerator::Metadata(spec, result));

  EXPECT_EQ(tree.value("name", ""), "SearchLevel_Probe");
  EXPECT_NE(Component(tree, "SearchLevel"), nullptr);
  const json* mask = Child(tree, "GroupMask");
  ASSERT_NE(mask, nullptr);
  EXPECT_NE(Component(*mask, "ClipMask"), nullptr);
  const json* drag = Child(*mask, "Drag");
  ASSERT_NE(drag, nullptr);
  EXPECT_NE(Component(*drag, "DragBehavior"), nullptr);
  EXPECT_EQ(Component(*drag, "Image")->at("sprite"),
            "Assets/ResourcesTemp/Textures/SearchLevel/search_probe.png");
  EXPECT_EQ(drag->at("rect")["sizeDelta"], json::array({2000, 3000}));

  // Child order matters: elements come in the order of result.elements, so index i can be compared
  // with expected[i], and placed[3] must be the cover.
  const json& placed = drag->at("children");
  ASSERT_EQ(placed.size(), 4u);  // three elements, then the cover above them
  struct Expected {
    int group, grade;
    float x, y, rotation;
  };
  // For the first element the centre is 100 + 80 / 2 = 140 and 200 + 60 / 2 = 230; in a 2000 by
  // 3000 picture this gives 140 - 1000 = -860 and 1500 - 230 = 1270.
  const std::vector<Expected> expected = {
      {101, 1, -860, 1270, 0}, {101, 2, -80, -15, 25}, {102, 1, 850, -1350, 0}};
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const json& node = placed[i];
    const json* element = Component(node, "SearchElement");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->at("groupIndex"), expected[i].group);
    EXPECT_EQ(element->at("searchGrade"), expected[i].grade);
    EXPECT_EQ(node["rect"]["anchoredPosition"], json::array({expected[i].x, expected[i].y}));
    EXPECT_EQ(node["rect"]["rotation"], expected[i].rotation);
    // The node itself carries the SearchElement data, while its picture and button sit in the
    // children picItem and btnClick.
    const json* picture = Child(node, "picItem");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(Component(*picture, "Image")->at("sprite"),
              "Assets/ResourcesTemp/" + result.elements[i].sprite);
    const json* button = Child(node, "btnClick");
    ASSERT_NE(button, nullptr);
    EXPECT_NE(Component(*button, "Button"), nullptr);
  }
  const json& cover = placed[3];
  EXPECT_EQ(Component(cover, "SearchElement"), nullptr);
  EXPECT_EQ(Component(cover, "Image")->at("raycastTarget"), false) << "the element behind stays tappable";
  // The cover's centre is 925, 1510, which gives 925 - 1000 = -75 and 1500 - 1510 = -10.
  EXPECT_EQ(cover["rect"]["anchoredPosition"], json::array({-75, -10}));
}

}  // namespace
}  // namespace assetgen

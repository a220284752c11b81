/*
 * Checks how JSON templates become node trees: a registry maps type names to components and their
 * properties, Prefab::Parse checks a template against it, and Instantiate builds a copy under a
 * parent node. The registry has to be filled before parsing, because unknown types and properties
 * are errors. One sample template serves the tests of valid input, and small broken ones pin down
 * the error messages. MarkItem stands in for a component defined outside the scene library and
 * covers the different kinds of property values.
 */
#include "platform/core/Log.h"
#include "platform/scene/Animator.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Node.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneComponents.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace platform {
namespace {

// A game-side component with the kinds of fields templates set.
class MarkItem : public Component {
 public:
  int groupIndex = 0;
  std::string specialIcon;
  Vec2 offset;
  Color tint;
  std::vector<int> ids;
  std::string label;
  // Stays -1 until Awake runs, then holds the groupIndex that Awake saw. This shows both whether
  // Awake has run and whether the template's values were set before it.
  int groupIndexAtAwake = -1;
  void Awake() override { groupIndexAtAwake = groupIndex; }
};

// Combines the scene library's own components with MarkItem, registered under the type name the
// templates use. The label goes through a setter that adds angle brackets, so "x" arrives as "<x>"
// and a test can tell the setter from a plain field assignment.
ComponentRegistry MakeRegistry() {
  ComponentRegistry registry;
  RegisterSceneComponents(registry);
  registry.Register<MarkItem>("UIFindMarkItem")
      .Property("groupIndex", &MarkItem::groupIndex)
      .Property("specialIcon", &MarkItem::specialIcon)
      .Property("offset", &MarkItem::offset)
      .Property("tint", &MarkItem::tint)
      .Property("ids", &MarkItem::ids)
      .Setter<std::string>("label", [](MarkItem& m, const std::string& s) { m.label = "<" + s + ">"; });
  return registry;
}

// Rect values come in several forms here: pairs, a single number for scale, and a z of its own.
// Mark is inactive and its component disabled, so the tests can look at an instance before Awake
// has run.
const char* kLevelItem = R"({
  "name": "LevelItem_1001",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false},
                 {"type": "Animator", "speed": 2, "controller": {"states": [{"name": "Idle"}]}}],
  "children": [
    {"name": "TopMask", "rect": {"anchorMin": [0, 0.5], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "ClipMask"}],
     "children": [{"name": "Top", "rect": {"sizeDelta": [1080, 900], "scale": 1.5, "rotation": 10, "z": -2},
                   "children": [{"name": "Mark", "active": false,
                                 "rect": {"pivot": [0, 1], "anchoredPosition": [12, 34]},
                                 "components": [{"type": "UIFindMarkItem", "groupIndex": 3, "specialIcon": "key",
                                                 "offset": [1, 2], "tint": "#C99A3BFF", "ids": [4, 5],
                                                 "label": "x", "enabled": false}]}]}]},
    {"name": "BottomMask", "active": true}]
})";

TEST(PrefabTest, InstancesCarryTheTemplateAndStayIndependent) {
  ComponentRegistry registry = MakeRegistry();
  std::vector<std::string> errors;
  auto prefab = Prefab::Parse(kLevelItem, "LevelItem_1001.json", registry, &errors);
  ASSERT_TRUE(prefab) << (errors.empty() ? "" : errors.front());

  Scene scene("s");
  Node* root = scene.CreateRoot("UIRoot");
  // The root has to span the canvas, because the instance stretches to its parent and the sizes
  // checked below follow from that.
  root->Transform().SetAnchors({0, 0}, {1, 1});
  root->Transform().SetSizeDelta({0, 0});
  Node* first = prefab->Instantiate(*root);
  Node* second = prefab->Instantiate(*root);
  ASSERT_NE(first, second);
  EXPECT_EQ(first->Name(), "LevelItem_1001");
  EXPECT_EQ(root->ChildCount(), 2);

  auto* group = first->GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  EXPECT_FALSE(group->blocksRaycasts);
  // The template does not mention interactable, so the component's default must survive.
  EXPECT_TRUE(group->interactable);
  EXPECT_FLOAT_EQ(first->GetComponent<Animator>()->speed, 2);
  EXPECT_EQ(first->GetComponent<Animator>()->CurrentState(), "Idle");
  // The controller is parsed once and shared.
  EXPECT_EQ(first->GetComponent<Animator>()->Controller(), second->GetComponent<Animator>()->Controller());

  Node* top = first->Find("TopMask/Top");
  ASSERT_NE(top, nullptr);
  // The single number 1.5 in the template applies to all three axes.
  EXPECT_EQ(top->Transform().LocalScale(), (Vec3{1.5f, 1.5f, 1.5f}));
  EXPECT_FLOAT_EQ(top->Transform().LocalRotation(), 10);
  EXPECT_FLOAT_EQ(top->Transform().LocalPosition().z, -2);
  // The mask is anchored from half the height to the top with no extra size, so it gets the full
  // width of 1080 and 1920 / 2 = 960 in height.
  EXPECT_EQ(first->Find("TopMask")->Transform().GetRect().Size(), (Vec2{1080, 960}));

  Node* markNode = first->Find("TopMask/Top/Mark");
  EXPECT_FALSE(markNode->ActiveSelf());
  // The argument true extends the search to inactive nodes; Mark is inactive and would not be
  // found otherwise.
  auto* mark = first->GetComponentInChildren<MarkItem>(true);
  ASSERT_NE(mark, nullptr);
  EXPECT_FALSE(mark->Enabled());
  EXPECT_EQ(mark->groupIndex, 3);
  EXPECT_EQ(mark->specialIcon, "key");
  EXPECT_EQ(mark->offset, (Vec2{1, 2}));
  // The colour string is read as two hex digits per channel, so red is 0xC9 = 201, or about 0.788
  // after dividing by 255.
  EXPECT_NEAR(mark->tint.r, 0xC9 / 255.f, 1e-4f);
  EXPECT_EQ(mark->ids, (std::vector<int>{4, 5}));
  EXPECT_EQ(mark->label, "<x>");
  EXPECT_EQ(markNode->Transform().Pivot(), (Vec2{0, 1}));
  EXPECT_EQ(markNode->Transform().AnchoredPosition(), (Vec2{12, 34}));

  // Values were in place before Awake, which waits for activation.
  EXPECT_EQ(mark->groupIndexAtAwake, -1);
  // Activating the node is enough to run Awake, even though the component itself is still
  // disabled.
  markNode->SetActive(true);
  EXPECT_EQ(mark->groupIndexAtAwake, 3);

  // Changing one instance must reach neither the template nor its sibling, which keeps the 3 it
  // was created with.
  mark->groupIndex = 9;
  EXPECT_EQ(second->GetComponentInChildren<MarkItem>(true)->groupIndex, 3);
}

TEST(PrefabTest, ErrorsNameTheFileAndTheNodePath) {
  ComponentRegistry registry = MakeRegistry();
  struct Case {
    const char* json;
    const char* message;
  };
  // Each template holds exactly one fault, and each message is a part of the full text that must
  // appear. Node paths join the names from the root down, so a fault in B under A under V is
  // reported at "V/A/B". Faults inside a controller also give the index of the state, as in
  // states[0].
  const Case cases[] = {
      {R"({"name": "V", "children": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Buton"}]}]}]})",
       "view.json: node \"V/A/B\": unknown component type \"Buton\""},
      {R"({"name": "V", "components": [{"type": "CanvasGroup", "alpha": "high"}]})",
       "view.json: node \"V\": component \"CanvasGroup\" property \"alpha\": expected a number"},
      {R"({"name": "V", "components": [{"type": "UIFindMarkItem", "groupIdx": 1}]})",
       "node \"V\": component \"UIFindMarkItem\" has no property \"groupIdx\""},
      {R"({"name": "V", "children": [{"name": "C", "rect": {"anchorMin": [0]}}]})",
       "node \"V/C\": rect \"anchorMin\": expected [x, y]"},
      {R"({"name": "V", "rect": {"size": [1, 2]}})", "unknown rect key \"size\""},
      {R"({"name": "V", "chlidren": []})", "node \"V\": unknown key \"chlidren\""},
      {R"({"name": "V", "children": [{"active": true}]})", "a node needs a \"name\""},
      {R"({"name": "V", "components": [{"type": "Animator", "controller": {"states": [{"name": "S", "clip": "Open"}]}}]})",
       "component \"Animator\" property \"controller\": states[0]: no clip named \"Open\""},
      {R"({"name": "V", "components": [{"type": "UIFindMarkItem", "ids": [1, "2"]}]})",
       "property \"ids\": expected a list of integers"},
      {R"({"name": "V", )", "view.json: not valid JSON"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case keeps a message logged by an earlier one from satisfying the
    // check.
    LogCapture log;
    std::vector<std::string> errors = ValidatePrefab(c.json, "view.json", registry);
    // This has to be an ASSERT, because errors[0] is read next and would be out of range in an
    // empty list.
    ASSERT_EQ(errors.size(), 1u) << c.json;
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
    // Parse must refuse the same template with an empty result, also when the caller passes no
    // error list.
    EXPECT_FALSE(Prefab::Parse(c.json, "view.json", registry));
  }
}

TEST(PrefabTest, ValidationReportsEveryProblemAtOnce) {
  ComponentRegistry registry = MakeRegistry();
  LogCapture log;
  auto errors = ValidatePrefab(
      R"({"name": "V", "components": [{"type": "Nope"}], "children": [{"name": "C", "active": 1}]})",
      "v.json", registry);
  // One error is the unknown type on the root, the other the number given for active on its child.
  // The first must not keep the walk from reaching the children.
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_TRUE(ValidatePrefab(kLevelItem, "ok.json", registry).empty());
}

// A type is registered once; a second registration (a folder wired twice)
// throws and leaves the first one, properties and all, in place.
TEST(PrefabTest, ASecondRegistrationOfATypeIsAnError) {
  ComponentRegistry registry = MakeRegistry();
  try {
    // The second registration binds label straight to the field, so if it took effect the value
    // would be "x" rather than "<x>".
    registry.Register<MarkItem>("UIFindMarkItem").Property("label", &MarkItem::label);
    FAIL() << "the second registration went through";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "component type \"UIFindMarkItem\" is registered twice");
  }
  // The same registry is used again after the exception, to show that the failed call left it able
  // to parse the full template.
  auto prefab = Prefab::Parse(kLevelItem, "LevelItem_1001.json", registry);
  ASSERT_TRUE(prefab.has_value());
  Scene scene("s");
  auto* mark = prefab->Instantiate(*scene.CreateRoot("UIRoot"))->GetComponentInChildren<MarkItem>(true);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->label, "<x>");  // the first setter, not the second one's plain field
}

}  // namespace
}  // namespace platform

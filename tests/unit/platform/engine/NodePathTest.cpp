#include "platform/harness/NodePath.h"

#include "platform/scene/Node.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

// Two roots; "Label" appears at three depths, and one branch is inactive.
//   UIRoot
//     Main
//       Label        (Main/Label)
//       Panel
//         Label      (Main/Panel/Label)
//     Shop (inactive)
//       Label
//   PopupRoot
//     Box
class NodePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Node* main = uiRoot->CreateChild("Main");
    main->CreateChild("Label");
    main->CreateChild("Panel")->CreateChild("Label");
    Node* shop = uiRoot->CreateChild("Shop");
    shop->CreateChild("Label");
    shop->SetActive(false);
    popupRoot->CreateChild("Box");
  }

  std::vector<std::string> PathsOf(const std::vector<Node*>& nodes) {
    std::vector<std::string> paths;
    for (Node* n : nodes) paths.push_back(n->Path());
    return paths;
  }

  std::unique_ptr<Node> uiRoot = Node::Create("UIRoot");
  std::unique_ptr<Node> popupRoot = Node::Create("PopupRoot");
  std::vector<Node*> roots{uiRoot.get(), popupRoot.get()};
};

TEST_F(NodePathTest, FindsTheFirstMatchInHierarchyOrder) {
  struct Case {
    const char* path;
    const char* found;  // nullptr: nothing
  };
  const Case cases[] = {
      {"UIRoot/Main/Panel/Label", "UIRoot/Main/Panel/Label"},
      {"UIRoot", "UIRoot"},
      {"PopupRoot/Box", "PopupRoot/Box"},
      {"**/Label", "UIRoot/Main/Label"},  // pre-order: the shallower sibling first
      {"**/Panel/**/Label", "UIRoot/Main/Panel/Label"},
      {"UIRoot/**/Main", "UIRoot/Main"},  // "**" may take no level at all
      {"**/UIRoot", "UIRoot"},
      {"**/Box", "PopupRoot/Box"},                 // later roots are searched too
      {"UIRoot/Shop/Label", "UIRoot/Shop/Label"},  // inactive nodes are found
      {"/UIRoot//Main/", "UIRoot/Main"},           // stray slashes mean nothing
      {"Main/Label", nullptr},                     // paths start at a root
      {"UIRoot/Label", nullptr},                   // no skipping levels without "**"
      {"UIRoot/Main/Nope", nullptr},
      {"**", "UIRoot"},
      {"", nullptr},
      {"/", nullptr},
  };
  for (const Case& c : cases) {
    Node* node = NodePath::Find(roots, c.path);
    if (c.found)
      EXPECT_EQ(node ? node->Path() : "<none>", c.found) << c.path;
    else
      EXPECT_EQ(node, nullptr) << c.path << " found " << node->Path();
  }
}

TEST_F(NodePathTest, FindAllListsEveryMatchOnceInHierarchyOrder) {
  EXPECT_EQ(PathsOf(NodePath::FindAll(roots, "**/Label")),
            (std::vector<std::string>{"UIRoot/Main/Label", "UIRoot/Main/Panel/Label", "UIRoot/Shop/Label"}));
  // Two "**" that could split the names several ways still give each node once.
  EXPECT_EQ(PathsOf(NodePath::FindAll(roots, "**/**/Label")).size(), 3u);
  EXPECT_EQ(PathsOf(NodePath::FindAll(roots, "UIRoot/*")),
            std::vector<std::string>{});  // no wildcards but "**"
  EXPECT_TRUE(NodePath::FindAll(roots, "**/Missing").empty());
}

// A path of many "**" over a deep chain: trying every split of the names would
// take longer than the test's life; matching by pattern positions is quick.
TEST_F(NodePathTest, ManyAnyDepthSegmentsOverADeepTreeAreQuick) {
  Node* deep = uiRoot.get();
  for (int i = 0; i < 200; ++i) deep = deep->CreateChild("Step");
  deep->CreateChild("Target");
  std::string path;
  for (int i = 0; i < 60; ++i) path += "**/";
  EXPECT_EQ(NodePath::Find(roots, path + "Missing"), nullptr);
  EXPECT_EQ(NodePath::FindAll(roots, path + "Target").size(), 1u);
  const std::string name = "Step";
  std::vector<const std::string*> names(150, &name);
  EXPECT_TRUE(NodePath::Matches(names, path + "Step"));
  EXPECT_FALSE(NodePath::Matches(names, path + "Step/Other"));
}

}  // namespace
}  // namespace platform

// NodePath: finds scene nodes by a path of names, the way tests and scripts
// name what they tap and read. Segments are node names joined by "/", starting
// at a scene root; a "**" segment stands for any number of levels (none
// included). Inactive nodes are found too, so a hidden view answers "not
// visible" rather than "missing". Matches come in hierarchy order: roots in
// draw order, each tree in pre-order. Matching walks the tree once, carrying
// the set of pattern positions reached, so any number of "**" segments costs
// at most the pattern's length per node, never a search over the splits.
//
//   std::vector<platform::Node*> roots = scenes.RootsInDrawOrder();
//   platform::Node* start = platform::NodePath::Find(roots, "UIRoot/UIMainView/btnStart");
//   platform::Node* any = platform::NodePath::Find(roots, "**/btnStart");   // first, at any depth
//   auto all = platform::NodePath::FindAll(roots, "UIRoot/**/lblName");   // every match
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Node;

class NodePath {
 public:
  // The first match, or nullptr.
  static Node* Find(std::span<Node* const> roots, std::string_view path);
  static std::vector<Node*> FindAll(std::span<Node* const> roots, std::string_view path);
  // Whether the names from a root down to a node (root first) match the path.
  static bool Matches(std::span<const std::string* const> names, std::string_view path);

 private:
  // Pattern positions reached so far: reached[i] means segments 0..i-1 are matched.
  using Reached = std::vector<bool>;

  static std::vector<std::string_view> Split(std::string_view path);
  static Reached Start(std::span<const std::string_view> pattern);
  // The positions reached after one more name; a "**" may take it or none.
  static Reached Step(const Reached& reached, std::span<const std::string_view> pattern,
                      std::string_view name);
  static void Collect(Node& node, std::span<const std::string_view> pattern, const Reached& above,
                      std::vector<Node*>& out, bool firstOnly);
};

}  // namespace platform

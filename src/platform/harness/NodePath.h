// NodePath: finds scene nodes by a path of names, the way tests and scripts
// name what they tap and read. Segments are node names joined by "/", starting
// at a scene root; a "**" segment stands for any number of levels (none
// included). Inactive nodes are found too, so a hidden view answers "not
// visible" rather than "missing". Matches come in hierarchy order: roots in
// draw order, each tree in pre-order.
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
  static std::vector<std::string_view> Split(std::string_view path);
  static bool MatchFrom(std::span<const std::string* const> names, std::span<const std::string_view> pattern);
  static void Collect(Node& node, std::span<const std::string_view> pattern,
                      std::vector<const std::string*>& chain, std::vector<Node*>& out, bool firstOnly);
};

}  // namespace platform

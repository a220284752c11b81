/*
 * Matches node names against a path by tracking every pattern position that could be reached so
 * far. Split cuts the path, Start gives the positions before any name, and Step advances them by
 * one name. Collect hands each node's set to its children, so siblings start from the same state.
 * The segments are views into the caller's path, which must outlive the call.
 */
#include "platform/harness/NodePath.h"

#include "platform/scene/Node.h"

#include <algorithm>

namespace platform {

namespace {
constexpr std::string_view kAnyDepth = "**";
}

std::vector<std::string_view> NodePath::Split(std::string_view path) {
  std::vector<std::string_view> segments;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    // Empty segments ("a//b", a leading or trailing "/") mean nothing.
    if (!segment.empty()) segments.push_back(segment);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return segments;
}

NodePath::Reached NodePath::Start(std::span<const std::string_view> pattern) {
  // One slot more than there are segments: the last one, when true, means the whole pattern is
  // matched.
  Reached reached(pattern.size() + 1, false);
  reached[0] = true;
  // A leading run of "**" may take no names at all.
  for (size_t i = 0; i < pattern.size() && pattern[i] == kAnyDepth; ++i) reached[i + 1] = true;
  return reached;
}

NodePath::Reached NodePath::Step(const Reached& reached, std::span<const std::string_view> pattern,
                                 std::string_view name) {
  Reached next(pattern.size() + 1, false);
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (!reached[i]) continue;
    if (pattern[i] == kAnyDepth) {
      next[i] = true;  // "**" takes this name and may take more
      next[i + 1] = true;
    } else if (pattern[i] == name) {
      next[i + 1] = true;
    }
  }
  // A "**" reached may also take none of the names that follow.
  for (size_t i = 0; i < pattern.size(); ++i)
    if (next[i] && pattern[i] == kAnyDepth) next[i + 1] = true;
  return next;
}

bool NodePath::Matches(std::span<const std::string* const> names, std::string_view path) {
  std::vector<std::string_view> pattern = Split(path);
  // A path without segments, such as "" or "/", matches nothing.
  if (pattern.empty()) return false;
  Reached reached = Start(pattern);
  for (const std::string* name : names) reached = Step(reached, pattern, *name);
  return reached.back();
}

void NodePath::Collect(Node& node, std::span<const std::string_view> pattern, const Reached& above,
                       std::vector<Node*>& out, bool firstOnly) {
  Reached here = Step(above, pattern, node.Name());
  // A match does not end the descent, since a "**" can match again further down.
  if (here.back()) out.push_back(&node);
  if (std::none_of(here.begin(), here.end(), [](bool r) { return r; })) return;  // nothing below can match
  for (const auto& child : node.Children()) {
    // Tested before each child, so once a match is found every level of the recursion unwinds
    // without visiting more nodes.
    if (firstOnly && !out.empty()) break;
    Collect(*child, pattern, here, out, firstOnly);
  }
}

std::vector<Node*> NodePath::FindAll(std::span<Node* const> roots, std::string_view path) {
  std::vector<Node*> out;
  std::vector<std::string_view> pattern = Split(path);
  if (pattern.empty()) return out;
  const Reached start = Start(pattern);
  for (Node* root : roots)
    if (root) Collect(*root, pattern, start, out, false);
  return out;
}

Node* NodePath::Find(std::span<Node* const> roots, std::string_view path) {
  std::vector<Node*> out;
  std::vector<std::string_view> pattern = Split(path);
  if (pattern.empty()) return nullptr;
  const Reached start = Start(pattern);
  for (Node* root : roots) {
    if (root) Collect(*root, pattern, start, out, true);
    if (!out.empty()) return out.front();
  }
  return nullptr;
}

}  // namespace platform

#include "platform/harness/NodePath.h"

#include "platform/scene/Node.h"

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

bool NodePath::MatchFrom(std::span<const std::string* const> names,
                         std::span<const std::string_view> pattern) {
  if (pattern.empty()) return names.empty();
  if (pattern.front() == kAnyDepth) {
    // "**" takes none, one, two ... of the names.
    for (size_t take = 0; take <= names.size(); ++take)
      if (MatchFrom(names.subspan(take), pattern.subspan(1))) return true;
    return false;
  }
  return !names.empty() && *names.front() == pattern.front() &&
         MatchFrom(names.subspan(1), pattern.subspan(1));
}

bool NodePath::Matches(std::span<const std::string* const> names, std::string_view path) {
  std::vector<std::string_view> pattern = Split(path);
  return !pattern.empty() && MatchFrom(names, pattern);
}

void NodePath::Collect(Node& node, std::span<const std::string_view> pattern,
                       std::vector<const std::string*>& chain, std::vector<Node*>& out, bool firstOnly) {
  chain.push_back(&node.Name());
  if (MatchFrom(chain, pattern)) out.push_back(&node);
  for (const auto& child : node.Children()) {
    if (firstOnly && !out.empty()) break;
    Collect(*child, pattern, chain, out, firstOnly);
  }
  chain.pop_back();
}

std::vector<Node*> NodePath::FindAll(std::span<Node* const> roots, std::string_view path) {
  std::vector<Node*> out;
  std::vector<std::string_view> pattern = Split(path);
  if (pattern.empty()) return out;
  std::vector<const std::string*> chain;
  for (Node* root : roots)
    if (root) Collect(*root, pattern, chain, out, false);
  return out;
}

Node* NodePath::Find(std::span<Node* const> roots, std::string_view path) {
  std::vector<Node*> out;
  std::vector<std::string_view> pattern = Split(path);
  if (pattern.empty()) return nullptr;
  std::vector<const std::string*> chain;
  for (Node* root : roots) {
    if (root) Collect(*root, pattern, chain, out, true);
    if (!out.empty()) return out.front();
  }
  return nullptr;
}

}  // namespace platform

// NodeText: the text a node shows, for tests and scripts: the first text
// element on the node or below it (inactive ones included).
//
//   std::optional<std::string> label = platform::NodeText(*button);   // its label's text
#pragma once

#include <optional>
#include <string>

namespace platform {

class Node;

// nullopt when the node has no text element.
std::optional<std::string> NodeText(const Node& node);

}  // namespace platform

/*
 * Keeps a node without any text element (nullopt) apart from one whose text is empty.
 */
#include "platform/harness/NodeText.h"

#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

namespace platform {

std::optional<std::string> NodeText(const Node& node) {
  if (const Text* text = node.GetComponentInChildren<Text>(/*includeInactive=*/true)) return text->GetText();
  return std::nullopt;
}

}  // namespace platform

/*
 * Shows the seconds lost as a rising text. The label is looked up on first use and kept for later
 * shows; without it the item only logs a warning and does not move.
 */
#include "battle/level/UIPenaltyItem.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/NodeTweens.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

void UIPenaltyItem::Show(int seconds) {
  platform::Node& node = *GetNode();
  if (!lblNum) {
    platform::Node* label = node.Find("lblNum");
    lblNum = label ? label->GetComponent<platform::Text>() : nullptr;
  }
  if (!lblNum) {
    platform::Log::Warning("UIPenaltyItem: no text \"lblNum\" under {}", node.Path());
    return;
  }
  lblNum->SetText(fmt::format("-{0}", seconds));
  platform::Engine* engine = platform::Engine::Get();
  if (engine == nullptr) return;
  // The rise is relative to the present position, so the item must be placed before Show is
  // called.
  platform::Vec3 at = node.Transform().Position();
  platform::NodeTweens::DOMove(engine->Tweens(), node, {at.x, at.y + 80, at.z}, 0.8f);
}

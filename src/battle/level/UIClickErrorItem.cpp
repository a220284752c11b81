/*
 * Restarts a short pop whenever the pooled marker is enabled: leftover tweens are killed first,
 * then the scale springs from 0.6 to 1.
 */
#include "battle/level/UIClickErrorItem.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/NodeTweens.h"

void UIClickErrorItem::OnEnable() {
  platform::Engine* engine = platform::Engine::Get();
  if (engine == nullptr) return;
  platform::Node& node = *GetNode();
  platform::NodeTweens::Kill(engine->Tweens(), node);
  node.Transform().SetLocalScale({0.6f, 0.6f, 1});
  platform::NodeTweens::DOScale(engine->Tweens(), node, 1.f, 0.15f).SetEase(platform::Ease::OutBack);
}

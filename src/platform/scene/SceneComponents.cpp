/*
 * Ties component and property names to the C++ classes and members that a registry works with.
 */
#include "platform/scene/SceneComponents.h"

#include "platform/scene/Animator.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/ClipMask.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

void RegisterSceneComponents(ComponentRegistry& registry) {
  registry.Register<CanvasGroup>("CanvasGroup")
      .Property("alpha", &CanvasGroup::alpha)
      .Property("interactable", &CanvasGroup::interactable)
      .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  registry.Register<ClipMask>("ClipMask");
  // The controller goes through SetController rather than straight into a member, so the
  // Animator's own code handles the change; speed is bound as a plain member.
  registry.Register<Animator>("Animator")
      .Setter<AnimatorControllerRef>("controller",
                                     [](Animator& a, const AnimatorControllerRef& c) { a.SetController(c); })
      .Property("speed", &Animator::speed);
}

}  // namespace platform

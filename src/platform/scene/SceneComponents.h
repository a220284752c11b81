// SceneComponents: registers the engine's own scene components with a
// ComponentRegistry so that prefab files can use them:
//   "CanvasGroup"  alpha, interactable, blocksRaycasts, ignoreParentGroups
//   "ClipMask"     (no properties)
//   "Animator"     controller (an AnimatorController object), speed
//
//   platform::ComponentRegistry registry;
//   platform::RegisterSceneComponents(registry);
#pragma once

namespace platform {

class ComponentRegistry;

void RegisterSceneComponents(ComponentRegistry& registry);

}  // namespace platform

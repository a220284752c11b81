/*
 * Turns enabling, activation and teardown into hook calls by comparing the wanted state with
 * stored flags.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Node.h"

namespace platform {

RectTransform& Component::Transform() const {
  return node_->Transform();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (node_) Refresh();
}

void Component::Refresh() {
  if (tornDown_ || !node_) return;
  if (node_->ActiveInHierarchy() && !awoken_) {
    // Each flag is set before its hook, so a hook that leads back into Refresh does not run twice.
    awoken_ = true;
    Awake();
  }
  // Worked out after Awake, which may itself have disabled the component.
  bool shouldLive = enabled_ && node_->ActiveInHierarchy() && awoken_;
  if (shouldLive && !live_) {
    live_ = true;
    OnEnable();
  } else if (!shouldLive && live_) {
    live_ = false;
    OnDisable();
  }
}

void Component::Teardown() {
  if (tornDown_) return;
  tornDown_ = true;
  if (live_) {
    live_ = false;
    OnDisable();
  }
  if (awoken_) OnDestroy();
}

}  // namespace platform

// ContentSizeFitter: sizes its node to the preferred size of what is on it
// (a Text, an Image, a layout group), per axis. Runs with the layout pass,
// before the node's own group places its children.
//
//   auto* fit = content->AddComponent<platform::ContentSizeFitter>();
//   fit->verticalFit = platform::FitMode::PreferredSize;   // grows with its rows
#pragma once

#include "platform/scene/Component.h"

namespace platform {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  // True when the size changed.
  bool Apply();
};

}  // namespace platform

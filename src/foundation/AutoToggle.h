// AutoToggle: shows the `select` sprite in picCheckmark while its toggle is
// on and `unselect` while it is off, from creation on.
//
//   {"type": "AutoToggle", "picCheckmark": "Checkmark", "select": "AtlasPublic/tab_on", "unselect":
//   "AtlasPublic/tab_off"}
#pragma once

#include "foundation/MonoBase.h"
#include "platform/assets/Sprite.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"

#include <string>

class AutoToggle : public MonoBase {
 public:
  static constexpr const char* ClassName = "AutoToggle";

  // Child path of the checkmark image below this node (empty: this node).
  std::string picCheckmarkPath;
  platform::Ref<platform::Image> picCheckmark;
  platform::SpriteRef select;
  platform::SpriteRef unselect;

  void Awake() override;
  void Apply(bool isOn);
};

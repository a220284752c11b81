// AutoToggleObj: activates `select` and deactivates `unselect` while its
// toggle is on, the reverse while it is off, from creation on. A missing
// object is skipped.
//
//   {"type": "AutoToggleObj", "select": "On", "unselect": "Off"}     (child paths)
#pragma once

#include "foundation/MonoBase.h"
#include "platform/scene/Ref.h"

#include <string>

class AutoToggleObj : public MonoBase {
 public:
  static constexpr const char* ClassName = "AutoToggleObj";

  std::string selectPath;
  std::string unselectPath;
  platform::NodeRef select;
  platform::NodeRef unselect;

  void Awake() override;
  void Apply(bool isOn);
};

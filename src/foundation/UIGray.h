// UIGray: draws the image on its node in grey from creation on (the grey
// material's "_Value" at 1), unless it is grey already.
//
//   {"type": "UIGray"}
#pragma once

#include "foundation/MonoBase.h"

class UIGray : public MonoBase {
 public:
  static constexpr const char* ClassName = "UIGray";
  static constexpr const char* kGreyValue = "_Value";

  void Awake() override;
};

// ContactSheet: one PNG that shows every find level (top and bottom side by
// side, differences outlined in red) and every search scene (downscaled, with
// its elements), read back from the outputs so it also works after a no-change run.
//
//   assetgen::ContactSheet::Write(ctx, "build/assets/contact.png");
#pragma once

#include <string>

#include "AssetContext.h"

namespace assetgen {

class ContactSheet {
 public:
  static bool Write(const AssetContext& ctx, const std::string& path);
};

}  // namespace assetgen

// GameFonts: the faces the game draws its text with. The asset step
// (tools/fontsubset) writes the game's own cut of the system's regular and
// bold CJK faces into the asset tree; the engine draws with those, and takes
// from the system's full faces, opened on first need, any character they lack
// (a rare character in a player's name). The shipped game has no bold cut
// (tools/packager leaves it out): its bold text is the regular cut emboldened.
//
//   options.fonts = GameFonts(assetRoot);
#pragma once

#include "platform/render/TextRasterizer.h"

#include <filesystem>

inline constexpr const char* kFontFolder = "Assets/ResourcesTemp/Font";
inline constexpr const char* kRegularFontFile = "TextRegular.otf";
inline constexpr const char* kBoldFontFile = "TextBold.otf";

inline platform::FontFiles GameFonts(const std::filesystem::path& assetRoot) {
  platform::FontFiles files;
  files.subsetRegular = assetRoot / kFontFolder / kRegularFontFile;
  files.subsetBold = assetRoot / kFontFolder / kBoldFontFile;
  std::error_code error;
  if (!std::filesystem::exists(files.subsetBold, error) &&
      std::filesystem::exists(files.subsetRegular, error)) {
    files.subsetBold.clear();
    files.emboldenRegular = true;
  }
  return files;
}

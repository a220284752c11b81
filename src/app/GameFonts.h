// GameFonts: the faces the game draws its text with. The asset step
// (tools/fontsubset) writes the game's own cut of the system's regular and
// bold CJK faces into the asset tree; the engine draws with those, and takes
// from the system's full faces, opened on first need, any character they lack
// (a rare character in a player's name).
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
  return files;
}

// SlicedSprites: the interface pictures that templates stretch as 9-slice
// frames (panels, buttons, ribbons). Templates name them by their picture
// address; their borders live in the asset tree's sprite list
// ("meta/UI/sprites.json"), so the game registers each sliced picture once at
// start, under its address, before any template resolves it.
//
//   SlicedSprites::Register(engine);   // before the first view loads
#pragma once

#include <string>

namespace platform {
class Engine;
}

class SlicedSprites {
 public:
  SlicedSprites() = delete;

  static constexpr const char* kSpriteList = "meta/UI/sprites.json";
  static constexpr const char* kPictureRoot = "Assets/ResourcesTemp/";

  // Answers how many were registered; a missing or unreadable list is logged.
  static int Register(platform::Engine& engine);
  // The same from a sprite list's text (tests whose asset tree has no meta/ folder).
  static int RegisterList(platform::Engine& engine, const std::string& listText);
};

// InstallError: a boot stage or a hook installed a second time. The game is
// assembled once, before its first frame, so a second install is a wiring
// fault, never a replacement: the message names the slot and both installers.
//
//   GameBoot::InstallHook(GameStage::PlayerInfoInit, restore);   // PlayerStages.cpp:12
//   GameBoot::InstallHook(GameStage::PlayerInfoInit, other);     // throws:
//   // "PlayerInfo.Init is installed twice: by player/PlayerStages.cpp:12, then by app/Test.cpp:40"
#pragma once

#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

class InstallError : public std::logic_error {
 public:
  InstallError(std::string_view slot, std::string_view first, std::string_view second);

  // "folder/File.cpp:line" of a call site, from the source folder on.
  static std::string Where(const std::source_location& at);
};

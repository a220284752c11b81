// GameServiceAnswers: the game's answers to GameServices, from the folders
// that have them: analytics and rewarded videos from SDKManager (services/),
// the curtain from the story's cut-scene view, the main view from meta.
// GameWiring::Wire installs them once.
//
//   GameServices::Install(std::make_unique<GameServiceAnswers>());
#pragma once

#include "foundation/GameServices.h"

class GameServiceAnswers : public GameServices {
 public:
  void LogEvent(const std::string& name, const std::string& value) override;
  bool ShowVideo(const std::string& trigger, std::function<void()> onRewarded) override;
  void Curtains(std::function<void()> closed, std::function<void()> opened) override;
  bool OpenMainView() override;
  bool CloseMainView() override;
};

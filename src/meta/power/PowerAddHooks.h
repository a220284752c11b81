// PowerAddHooks: what the power view asks of the services that sit after the
// meta folder. The services folder sets it once; an empty hook is an empty stage:
//
//   ShowVideo   the tip "网络不佳，请稍后再试！", nothing rewarded
//
//   PowerAddController::Hooks.ShowVideo.Set([](const std::string& trigger, std::function<void()> onRewarded) {
//     SDKManager::ShowVideo(TriggerByName(trigger), std::move(onRewarded));
//   });
#pragma once

#include "foundation/Hook.h"

#include <functional>
#include <string>

struct PowerAddHooks {
  // SDKManager.ShowVideo with the trigger's name ("AddPower"); onRewarded runs
  // only once the video has been watched to its reward.
  Hook<void(const std::string& trigger, std::function<void()> onRewarded)> ShowVideo;
};

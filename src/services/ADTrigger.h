// ADTrigger: where the game offers a rewarded video. The name is the video's
// placement and part of its analytics events ("AD_" + name + "_click").
//
//   SDKManager::ShowVideo(ADTrigger::AddPower, [] { AddOnePower(); });
//   ADTriggerName(ADTrigger::GetClock);            // "GetClock"
//   ADTriggerFromName("LevelEndVideo");            // ADTrigger::LevelEndVideo
#pragma once

#include <optional>
#include <string_view>

enum class ADTrigger { InsertVideo = 0, AddPower = 1, GetClock = 2, LevelEndVideo = 3, ShopGift = 4 };

constexpr std::string_view ADTriggerName(ADTrigger trigger) {
  switch (trigger) {
    case ADTrigger::InsertVideo:
      return "InsertVideo";
    case ADTrigger::AddPower:
      return "AddPower";
    case ADTrigger::GetClock:
      return "GetClock";
    case ADTrigger::LevelEndVideo:
      return "LevelEndVideo";
    case ADTrigger::ShopGift:
      return "ShopGift";
  }
  return "";
}

// Nothing for a name that is no trigger.
constexpr std::optional<ADTrigger> ADTriggerFromName(std::string_view name) {
  for (ADTrigger trigger : {ADTrigger::InsertVideo, ADTrigger::AddPower, ADTrigger::GetClock,
                            ADTrigger::LevelEndVideo, ADTrigger::ShopGift})
    if (ADTriggerName(trigger) == name) return trigger;
  return std::nullopt;
}

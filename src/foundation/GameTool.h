// GameTool: small utilities used across the game: weighted draws, parsing of
// table cells, countdown texts, button wiring, colours, a rolling number,
// visibility, and the server-time query.
//
//   auto types = GameTool::GetListByWeight(GameConfig::DicSearchTypeWeight(), 1, false);
//   std::vector<int> ids = GameTool::SplitListInfo("1,2,3", ',');
//   lblTime->SetText(GameTool::TimeToString(3725));            // "01:02:05"
//   GameTool::SetBtnFunc(btnStart, [this] { StartMatching(); });
//   GameTool::GetServetTime([](bool ok, platform::DateTime now) { ... });
//
// Nothing here keeps state between calls except the engine's random generator
// and the busy flag of the time query.
#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"

#include <tsl/ordered_map.h>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Button;
class Text;
}  // namespace platform

class GameTool {
 public:
  GameTool() = delete;

  using ServerTimeCallback = std::function<void(bool ok, platform::DateTime time)>;

  // How long a time query may take.
  static constexpr double kServerTimeTimeoutSeconds = 2.0;

  // Draws `count` times by weight; the result counts how often each key came
  // up. Without isReset a drawn key leaves the pool, so each comes up once at
  // most. The caller's map is never changed.
  template <typename Map>
  static Map GetListByWeight(const Map& dicWeight, int count, bool isReset);

  template <typename Map>
  static int CalculateWeight(const Map& dicWeight) {
    int total = 0;
    for (const auto& [key, weight] : dicWeight) total += weight;
    return total;
  }

  // `count` ids drawn by weight, in draw order; nothing for unusable arguments.
  // Reseeds the shared generator from the clock.
  static std::optional<std::vector<int>> GetRandomIdByWeight(const std::vector<int>* listId,
                                                             const std::vector<int>& listWeight, int count,
                                                             bool canRepeat);

  // Every part of `info` between `sep` that reads as a decimal int, in order.
  static std::vector<int> SplitListInfo(std::string_view info, char sep);
  // Parallel lists of keys and values; pairs whose key or value does not read are skipped.
  static tsl::ordered_map<int, int> SplitDicInfo(std::string_view infoKey, std::string_view infoValue,
                                                 char sepKey = ',', char sepValue = ',');

  // "{0}天" from a day on, hh:mm:ss from an hour on, mm:ss below.
  static std::string TimeToString(int time);

  // Replaces every click listener with one that plays the button sound and runs `events`.
  static platform::Button* SetBtnFunc(platform::Button* btn, std::function<void()> events);
  // The label's text, when the template has the label.
  static void SetText(platform::Text* label, const std::string& text);

  // "RRGGBBAA" hexadecimal; a missing alpha pair is opaque.
  static platform::Color HexToColor(std::string_view hex);

  static void InitTrans(platform::Node* t);

  template <typename T>
  static T* FindObj(const platform::Node* transform, std::string_view n) {
    platform::Node* child = transform ? transform->Find(n) : nullptr;
    return child ? child->GetComponent<T>() : nullptr;
  }

  // Looks at the first point only: strictly inside the camera's view.
  static bool IsVisible(const platform::Camera& camera, std::span<const platform::Vec3> worldPositions);

  // Plays the rolling sound and counts the label from oldValue to newValue in `time` seconds.
  static void PlayNumberRollTween(float oldValue, int newValue, float time, platform::Text* lblText);

  // The time query: answers (true, server time) or (false, device clock):
  // a failure, a body that is not a time or a time off the game's calendar
  // answers false. Asked while a query runs, it waits for that one's answer.
  static void GetServetTime(const ServerTimeCallback& callBack);

  static inline bool isGetServerTiming = false;

 private:
  static std::optional<int> ParseInt(std::string_view text);
};

template <typename Map>
Map GameTool::GetListByWeight(const Map& dicWeight, int count, bool isReset) {
  Map working = dicWeight;
  Map result;
  int total = CalculateWeight(working);
  for (int round = 0; round < count; ++round) {
    int r = total > 0 ? platform::Random::Range(0, total) : 0;
    int sum = 0;
    for (auto it = working.begin(); it != working.end(); ++it) {
      sum += it->second;
      if (sum <= r) continue;
      auto key = it->first;
      ++result[key];
      if (!isReset) {
        working.erase(key);
        total = CalculateWeight(working);
      }
      break;
    }
  }
  return result;
}

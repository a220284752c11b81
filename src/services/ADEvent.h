// ADEvent: the steps of a rewarded video that are reported, with the suffix of
// their analytics event ("AD_AddPower" + "_success").
#pragma once

#include <string_view>

enum class ADEvent { Click = 0, Success = 1, Fail = 2 };

constexpr std::string_view ADEventSuffix(ADEvent event) {
  switch (event) {
    case ADEvent::Click:
      return "_click";
    case ADEvent::Success:
      return "_success";
    case ADEvent::Fail:
      return "_fail";
  }
  return "";
}

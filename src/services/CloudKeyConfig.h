// CloudKeyConfig: which usage-statistics key one application version uses.
// TallyKey starts as the built-in key (ChannelManager fills it in).
#pragma once

#include <string>

struct CloudKeyConfig {
  bool IsChangeCloud = false;  // use TallyKey instead of the built-in key
  std::string TallyKey;
};

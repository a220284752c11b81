// AdConfigData: the remote ad document, by application version text.
//   {"DicAdConfigs": {"1.2.0": {"IsOpenInsertAd": false, "OpenInsertAdNum": 0, "IsOpenRewardAd": true}}}
#pragma once

#include "services/AdConfig.h"

#include <map>
#include <string>

struct AdConfigData {
  std::map<std::string, AdConfig, std::less<>> DicAdConfigs;
};

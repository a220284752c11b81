// CloudKeyConfigData: the remote key document, by application version text.
//   {"DicCloudKeyConfigs": {"1.2.0": {"IsChangeCloud": true, "TallyKey": "..."}}}
#pragma once

#include "services/CloudKeyConfig.h"

#include <map>
#include <string>

struct CloudKeyConfigData {
  std::map<std::string, CloudKeyConfig, std::less<>> DicCloudKeyConfigs;
};

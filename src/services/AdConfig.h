// AdConfig: whether one application version shows advertisements. Only
// IsOpenRewardAd is read; the interstitial members are kept for the document.
#pragma once

struct AdConfig {
  bool IsOpenInsertAd = false;
  int OpenInsertAdNum = 0;
  bool IsOpenRewardAd = true;
};

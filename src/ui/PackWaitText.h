// PackWaitText: the line a view shows while a pack it needs is on its way
// (platform::PackFetch), for the chapter's loading view and the versus
// match's result view alike. `what` names the pack for the player.
//
//   PackWaitText({Fetching, 1258291, 3040870, 1}, "案件资料", "…")  // "正在下载案件资料 1.2 / 2.9 MB"
//   PackWaitText({Retrying, 0, 3040870, 1}, "案件资料", "…")        // "网络不稳定，正在重试（第 2 次）…"
//   PackWaitText({Failed, 0, 3040870, 4}, "案件资料", "…")          // "案件资料下载失败，请检查网络后重试"
//   PackWaitText({Ready, ...}, "案件资料", "正在整理线索···")         // the view's own line: `ready`
#pragma once

#include "platform/assets/PackFetch.h"

#include <string>
#include <string_view>

std::string PackWaitText(const platform::PackProgress& progress, std::string_view what, std::string_view ready);

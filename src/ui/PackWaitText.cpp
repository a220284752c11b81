/*
 * Picks the player's line for a pack's state; Failed leaves the switch and ends in the failure
 * text.
 */
#include "ui/PackWaitText.h"

#include <fmt/format.h>

std::string PackWaitText(const platform::PackProgress& progress, std::string_view what, std::string_view ready) {
  using State = platform::PackProgress::State;
  switch (progress.state) {
    case State::Ready:
      return std::string(ready);
    case State::Fetching:
      // Byte counts divided by 1048576 give MB: 1258291 prints as 1.2.
      return fmt::format("正在下载{} {:.1f} / {:.1f} MB", what, progress.fetched / 1048576.0, progress.total / 1048576.0);
    case State::Retrying:
      return fmt::format("网络不稳定，正在重试（第 {} 次）…", progress.tries + 1);
    case State::Failed:
      break;
  }
  return fmt::format("{}下载失败，请检查网络后重试", what);
}

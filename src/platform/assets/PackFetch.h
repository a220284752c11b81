// PackFetch: makes sure the packs a screen reads from are on this machine
// before the screen opens, and says how far that has come, so the screen can
// show why it waits instead of stopping in the middle of a read.
//
// A shipped game on a phone's disk has every pack: they are ready at once (so
// is a pack the manifest does not name, and every name under a build tree,
// which has no packs). In the browser a pack the page did not fetch before the
// game started is fetched in the background (platform/web/packs.js) while the
// frames go on; a failed or cut download is tried again after a pause that
// doubles (1, 2, 4 s), and after kTries failures the pack stays failed until
// Retry. The loader's own fetch on a read (AssetRoot::OpenPack) stays as the
// fallback for a screen that did not ask first.
//
//   platform::PackFetch packs(engine.Assets().Root(), {"chapter1"});
//   for (platform::PackProgress now = packs.Poll(); !now.Ready(); now = packs.Poll()) {
//     hint->SetText(...now.fetched, now.total, now.tries...);
//     if (now.state == platform::PackProgress::State::Failed) ...offer packs.Retry()...
//     co_await platform::WaitForRealMilliseconds(100);
//   }
#pragma once

#include "platform/assets/AssetRoot.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct PackProgress {
  enum class State {
    Ready,     // every pack is there
    Fetching,  // a download is under way
    Retrying,  // a download failed; the next try starts after a pause
    Failed,    // kTries downloads failed; nothing happens until Retry
  };
  State state = State::Ready;
  uint64_t fetched = 0, total = 0;  // bytes, over all the packs asked for
  int tries = 0;                    // of the pack furthest behind: the try under way, or the last one
  std::string why;                  // the last failure, as the log has it

  bool Ready() const { return state == State::Ready; }
};

class PackFetch {
 public:
  static constexpr int kTries = 4;

  PackFetch(const AssetRoot& root, std::vector<std::string> names);

  // Starts what is missing (the first call) and answers where it stands.
  PackProgress Poll() const;
  // A failed pack is tried again, kTries times more; the others go on as they are.
  void Retry() const;

 private:
  const AssetRoot& root_;
  std::vector<std::string> names_;
};

}  // namespace platform

#include "platform/assets/PackFetch.h"

#include <system_error>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's side (packs.js): the pack's state (0 ready, 1 fetching, 2
// retrying, 3 failed), starting its download on the first call; the bytes
// fetched, the try and the last failure written through the pointers.
EM_JS(int, game_pack_poll, (const char* name, const char* file, const char* path, double size, double* fetched,
                            int* tries, char* why, int whyLength), {
  const pack = Module.gamePackPoll(UTF8ToString(name), UTF8ToString(file), UTF8ToString(path), size);
  HEAPF64[fetched >> 3] = pack.fetched;
  HEAP32[tries >> 2] = pack.tries;
  stringToUTF8(pack.why || "", why, whyLength);
  return pack.state;
});
EM_JS(void, game_pack_retry, (const char* name), { Module.gamePackRetry(UTF8ToString(name)); });
#endif

namespace platform {

PackFetch::PackFetch(const AssetRoot& root, std::vector<std::string> names) : root_(root), names_(std::move(names)) {}

PackProgress PackFetch::Poll() const {
  PackProgress progress;
  for (const std::string& name : names_) {
    const std::optional<AssetRoot::PackPlace> place = root_.PackNamed(name);
    if (!place) continue;
    progress.total += place->size;
    PackProgress one;
#ifdef __EMSCRIPTEN__
    double fetched = 0;
    char why[256] = {};
    one.state = static_cast<PackProgress::State>(game_pack_poll(name.c_str(), place->file.filename().c_str(),
                                                                place->file.c_str(), static_cast<double>(place->size),
                                                                &fetched, &one.tries, why, sizeof why));
    one.fetched = one.Ready() ? place->size : static_cast<uint64_t>(fetched);
    one.why = why;
#else
    // On a disk the manifest was read against, a pack is there or the manifest was refused.
    std::error_code error;
    if (std::filesystem::file_size(place->file, error) == place->size && !error) {
      one.fetched = place->size;
    } else {
      one.state = PackProgress::State::Failed;
      one.why = "pack " + name + " is missing";
    }
#endif
    progress.fetched += one.fetched;
    if (one.state > progress.state || (one.state == progress.state && one.tries > progress.tries)) {
      progress.state = one.state;
      progress.tries = one.tries;
      progress.why = std::move(one.why);
    }
  }
  return progress;
}

void PackFetch::Retry() const {
#ifdef __EMSCRIPTEN__
  for (const std::string& name : names_)
    if (root_.PackNamed(name)) game_pack_retry(name.c_str());
#endif
}

}  // namespace platform

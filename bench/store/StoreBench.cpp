// One save point as the game makes it: eight JSON documents of about 4 KB,
// set and flushed to a real SQLite file (one transaction, synced).
#include "platform/store/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

std::string JsonLikeDocument(int index, std::int64_t generation) {
  std::string text = "{\"saveName\":\"doc" + std::to_string(index) +
                     "\",\"generation\":" + std::to_string(generation) + ",\"dicStory\":{";
  for (int entry = 0; text.size() < 4000; ++entry)
    text += "\"" + std::to_string(entry) + "\":[1,2,3,\"done\"],";
  text.back() = '}';
  return text + "}";
}

void BM_SavePointOfEightDocuments(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "store-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const std::filesystem::path dir = pattern;
  {
    // Two versions of each document, alternated so that every flush writes changed text.
    std::vector<std::string> keys, documents[2];
    for (int i = 0; i < 8; ++i) {
      keys.push_back("doc" + std::to_string(i));
      documents[0].push_back(JsonLikeDocument(i, 0));
      documents[1].push_back(JsonLikeDocument(i, 1));
    }
    platform::SqlitePreferenceStore store(dir / platform::SqlitePreferenceStore::kFileName);
    int version = 0;
    for (auto _ : state) {
      version ^= 1;
      for (int i = 0; i < 8; ++i) store.SetString(keys[i], documents[version][i]);
      if (!store.Flush()) state.SkipWithError("flush failed");
    }
    state.SetItemsProcessed(state.iterations());
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_SavePointOfEightDocuments)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

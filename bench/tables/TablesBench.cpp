// Loading all 26 tables of the content set from bytes in memory, against a
// plain copy of the same bytes. The tables are the ones this build tree's
// content step compiled from content/tables.
#include "platform/core/Log.h"
#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every compiled table of the content set, by table name.
std::map<std::string, std::shared_ptr<const Bytes>> ReadContentTables() {
  std::map<std::string, std::shared_ptr<const Bytes>> files;
  for (const std::string_view name : LocalModelManager::RowClassNames()) {
    const std::filesystem::path path = std::filesystem::path(TABLES_BENCH_DIR) / (std::string(name) + ".bytes");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      platform::Log::Error("tables_bench: cannot read {} (build the content first)", path.string());
      std::exit(1);
    }
    files[std::string(name)] =
        std::make_shared<const Bytes>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

using Clock = std::chrono::steady_clock;

// Nanoseconds per plain copy of `from` into `to`, over enough copies to be
// well above the clock's resolution; the first copy warms the caches.
double CopyNs(const Bytes& from, Bytes& to) {
  constexpr int kCopies = 2000;
  std::memcpy(to.data(), from.data(), from.size());
  const auto start = Clock::now();
  for (int i = 0; i < kCopies; ++i) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kCopies;
}

void BM_LoadAllTables(benchmark::State& state) {
  const auto files = ReadContentTables();
  DataModuleManger& registry = DataModuleManger::getInstance();
  std::size_t totalBytes = 0;
  for (const auto& [name, bytes] : files) {
    registry.SetTextAssetData(name, bytes);
    totalBytes += bytes->size();
  }
  std::vector<std::uint8_t> flat, copy(totalBytes);
  for (const auto& [name, bytes] : files) flat.insert(flat.end(), bytes->begin(), bytes->end());

  // The copy is timed hot, like the loads (which read the same cached bytes
  // every iteration), and both before and after them, so that a clock that
  // speeds up or slows down during the run moves both sides alike.
  const double copyBefore = CopyNs(flat, copy);

  // An iteration loads the tables into a fresh table set, then drops it. Only
  // the load is timed (the game never drops its tables); the drop is reported
  // on its own. One set at a time, so the memory a load writes is as warm as
  // the bytes it reads, like the copy's.
  constexpr int kBatch = 1;
  std::vector<std::optional<LocalModelManager>> batch(kBatch);
  std::size_t rows = 0;
  double loadNs = 0, dropNs = 0;
  std::int64_t loads = 0;
  for (auto _ : state) {
    const auto loadStart = Clock::now();
    for (auto& models : batch) {
      models.emplace();
      rows = models->LoadAllModels();
      benchmark::DoNotOptimize(rows);
    }
    const auto loadEnd = Clock::now();
    for (auto& models : batch) models.reset();
    const auto dropEnd = Clock::now();
    const double iterationLoadNs = std::chrono::duration<double, std::nano>(loadEnd - loadStart).count();
    state.SetIterationTime(iterationLoadNs / 1e9 / kBatch);
    loadNs += iterationLoadNs;
    dropNs += std::chrono::duration<double, std::nano>(dropEnd - loadEnd).count();
    loads += kBatch;
  }
  const double copyNs = (copyBefore + CopyNs(flat, copy)) / 2;
  registry.dicData.clear();

  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(totalBytes));
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["bytes"] = static_cast<double>(totalBytes);
  state.counters["memcpy_ns"] = copyNs;
  state.counters["drop_ns"] = dropNs / loads;
  state.counters["x_memcpy"] = loadNs / loads / copyNs;
}
BENCHMARK(BM_LoadAllTables)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

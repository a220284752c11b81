// Loading all 26 tables from bytes in memory, against a plain copy of the same
// bytes. The table set is synthesised with the schema's writer: about 370 rows
// in all, with string cells of realistic length (Chinese texts, asset names,
// small lists), sized like the game's own content.
#include "platform/core/Log.h"
#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"
#include "tables/schema/TableSchemas.h"
#include "tables/schema/TableWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

int RowsFor(std::string_view table) {
  static const std::map<std::string_view, int> rows = {
      {"Opera_Item", 80}, {"Rank_Item", 99},          {"Level_Item", 30},      {"LevelPool_Item", 30},
      {"Robot_Item", 20}, {"SearchElement_Item", 20}, {"ChapterGame_Item", 12}};
  auto found = rows.find(table);
  return found == rows.end() ? 4 : found->second;
}

std::string CellText(const tables::FieldSchema& field, int row) {
  switch (field.form) {
    case tables::ValueForm::IntList:
      return "101,102,103,104";
    case tables::ValueForm::ParallelKeys:
      return "1,2,3";
    case tables::ValueForm::ParallelValues:
      return "100,2,1";
    case tables::ValueForm::PairList:
      return "1,100;3,2;4,1";
    case tables::ValueForm::Integer:
      return std::to_string(1700000000 + row * 604800);
    case tables::ValueForm::Plain:
      break;
  }
  return "侦探社的第" + std::to_string(row) + "条线索：雾中的钟楼";
}

std::map<std::string, std::shared_ptr<const Bytes>> SynthesiseTables() {
  std::map<std::string, std::shared_ptr<const Bytes>> files;
  for (const tables::TableSchema& schema : tables::AllTableSchemas()) {
    tables::TableWriter writer(schema);
    for (int row = 0; row < RowsFor(schema.name); ++row) {
      std::vector<tables::FieldValue> values;
      for (const tables::FieldSchema& field : schema.fields) {
        if (field.type == tables::FieldType::String)
          values.emplace_back(CellText(field, row));
        else if (field.type == tables::FieldType::Float)
          values.emplace_back(6.f + row);
        else
          values.emplace_back(std::int64_t{row + 1});
      }
      std::string error;
      if (!writer.AddRow(values, error)) platform::Log::Error("bench table {}: {}", schema.name, error);
    }
    files[std::string(schema.name)] = std::make_shared<const Bytes>(writer.Bytes());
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
  const auto files = SynthesiseTables();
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
  std::size_t rows = 0;
  std::int64_t loads = 0;
  const auto loadStart = Clock::now();
  for (auto _ : state) {
    LocalModelManager models;
    rows = models.LoadAllModels();
    benchmark::DoNotOptimize(rows);
    ++loads;
  }
  const double loadNs = std::chrono::duration<double, std::nano>(Clock::now() - loadStart).count() / loads;
  const double copyNs = (copyBefore + CopyNs(flat, copy)) / 2;
  registry.dicData.clear();

  state.SetBytesProcessed(loads * static_cast<std::int64_t>(totalBytes));
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["bytes"] = static_cast<double>(totalBytes);
  state.counters["memcpy_ns"] = copyNs;
  state.counters["x_memcpy"] = loadNs / copyNs;
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

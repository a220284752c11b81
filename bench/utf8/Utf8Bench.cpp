// The reader checks all string cells of a table (about 30 KB, mostly Chinese
// with some ASCII) in one call; bytes_per_second is the figure to watch.
//   build/bin/utf8_bench --benchmark_filter=Bulk
#include "tables/Utf8Validator.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace {

std::string MixedCells(std::size_t size) {
  const std::string cells[] = {"侦探社的第12条线索：雾中的钟楼", "UIMainView",
                               "在午夜敲响了十三下。",           "Level_023",
                               "找出两张图片中的5处不同",        "\xF0\x9F\x94\x8D 放大镜"};
  std::string text;
  for (std::size_t i = 0; text.size() < size; ++i) text += cells[i % std::size(cells)];
  text.resize(size);
  while (!Utf8Validator::IsValidScalar(text)) text.pop_back();  // no cut-off character at the end
  return text;
}

template <bool (*Check)(std::string_view)>
void Run(benchmark::State& state) {
  const std::string text = MixedCells(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::string_view view = text;
    benchmark::DoNotOptimize(view);
    benchmark::DoNotOptimize(Check(view));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

void BulkSimd(benchmark::State& state) {
  Run<&Utf8Validator::IsValidSimd>(state);
}
void BulkScalar(benchmark::State& state) {
  Run<&Utf8Validator::IsValidScalar>(state);
}
// Short cells, as the per-cell fallback sees them, take the scalar path.
void Cell(benchmark::State& state) {
  Run<&Utf8Validator::IsValid>(state);
}

}  // namespace

BENCHMARK(BulkSimd)->Arg(1 << 10)->Arg(30 << 10)->Arg(64 << 10);
BENCHMARK(BulkScalar)->Arg(30 << 10);
BENCHMARK(Cell)->Arg(10)->Arg(30)->Arg(60);
BENCHMARK_MAIN();

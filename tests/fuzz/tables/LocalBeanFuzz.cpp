// Feeds arbitrary bytes to the reader of every table, then builds the data
// modules from whatever rows came out. No input may read outside the bytes or
// crash; malformed cells may only end a module's construction with a
// TableDataError.
#include "platform/core/Log.h"
#include "platform/routine/Promise.h"
#include "platform/routine/RoutineRunner.h"
#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"
#include "tables/TableDataError.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

platform::Task<void> BuildModules(DataModuleManger& registry, std::vector<std::uint8_t> bytes) {
  // Every table gets the same bytes; a row reader that fits them is exercised either way.
  co_await registry.RegisterDataModule([&bytes](const std::string&) {
    platform::Promise<std::vector<std::uint8_t>> promise;
    promise.SetValue(bytes);
    return promise.GetFuture();
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    platform::Log::SetConsoleLevel(platform::LogLevel::Error);
    return true;
  }();
  (void)quiet;
  DataModuleManger& registry = DataModuleManger::getInstance();
  registry.ClearAll();
  try {
    platform::RoutineRunner runner;
    runner.Start([](DataModuleManger& r, std::vector<std::uint8_t> bytes) -> platform::Task<void> {
      try {
        co_await BuildModules(r, std::move(bytes));
      } catch (const TableDataError&) {
        // Malformed cells end the registration by design.
      }
    }(registry, std::vector<std::uint8_t>(data, data + size)));
    DataModuleManger::GetLocalModelManager().LoadAllModels();  // Sign_Item has no module
  } catch (const TableDataError&) {
  }
  registry.ClearAll();
  return 0;
}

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

std::vector<std::uint8_t> input;

platform::Future<std::vector<std::uint8_t>> ServeInput(const std::string&) {
  platform::Promise<std::vector<std::uint8_t>> promise;
  promise.SetValue(input);
  return promise.GetFuture();
}

// Every table gets the same bytes; malformed cells end the registration by design.
platform::Task<void> BuildModules() {
  try {
    co_await DataModuleManger::getInstance().RegisterDataModule(ServeInput);
  } catch (const TableDataError&) {
  }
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
  input.assign(data, data + size);
  {
    platform::RoutineRunner runner;
    runner.Start(BuildModules());
  }
  try {
    DataModuleManger::GetLocalModelManager().LoadAllModels();  // Sign_Item has no module
  } catch (const TableDataError&) {
    // a table damaged before its first row: refused, as the boot refuses it
  }
  registry.ClearAll();
  return 0;
}

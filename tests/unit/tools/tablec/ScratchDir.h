// ScratchDir: a fresh directory under the system's temporary directory for
// one test, removed with everything in it when the test is done.
//
//   ScratchDir dir;
//   WriteText(dir.path() / "Level_Item.csv", "...");
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

class ScratchDir {
 public:
  ScratchDir() {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = std::filesystem::temp_directory_path() /
            ("game_test_" + std::to_string(getpid()) + "_" + std::to_string(stamp));
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

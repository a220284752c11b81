// Log: the engine log with three levels, plain, warning and error.
//
// Lines go to standard error and, once Log::OpenFile has been called, to a
// file in the data directory. The file is rotated: before it would pass
// Log::kFileBytes it becomes "game.1.log" (the older ones move up to
// "game.<kOlderFiles>.log" and the oldest goes), so a run appending a few
// kilobytes at every start never fills the device. The file is flushed at every warning and error,
// at every save point (Log::Flush) and at least once a second by a small
// background flusher, so a killed run leaves its last second of lines. Tests
// can watch what is written:
//
//   platform::LogCapture capture;             // collects lines while alive
//   platform::Log::Warning("table {} short", name);
//   EXPECT_TRUE(capture.Contains("table"));
#pragma once

#include <spdlog/fmt/fmt.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Plain, Warning, Error };

class Log {
 public:
  template <typename... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Plain, fmt::format(format, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
  }

  static void Write(LogLevel level, std::string_view message);

  // The rotated file's bound, and how many older files are kept beside it.
  static constexpr size_t kFileBytes = 1 << 20;
  static constexpr size_t kOlderFiles = 3;

  // Adds a rotating file sink (appending) next to the console one.
  static void OpenFile(const std::filesystem::path& path);
  // Writes out whatever the sinks hold.
  static void Flush();
  // Lines of this level and above reach the console; the file gets everything.
  static void SetConsoleLevel(LogLevel level);
};

// Collects every line written while it is alive (nesting allowed).
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  int Count(LogLevel level) const;

 private:
  friend class Log;
  std::vector<Line> lines_;
};

}  // namespace platform

// JsonLinesSink: where a local analytics provider writes what it was told,
// one JSON object a line, {"time": ..., "event": ..., "value": ...}, appended
// to a file in the data folder and flushed line by line. A file that would
// grow past kRotateBytes is moved to "<file>.1" (replacing the older one)
// and a new file begins. Without a file the lines are only kept in memory.
//
//   JsonLinesSink sink(dataDir / "analytics" / "event_stats.jsonl");
//   sink.Append("GameStart", "");
//   sink.RecentLines().back();   // {"time":"2026-12-25T11:43:24.120Z","event":"GameStart","value":""}
//
// A file that cannot be written is logged once; the lines still reach memory.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class JsonLinesSink {
 public:
  static constexpr std::uintmax_t kRotateBytes = 1 << 20;
  static constexpr std::size_t kRecentLines = 256;

  explicit JsonLinesSink(std::filesystem::path file = {}, std::uintmax_t rotateBytes = kRotateBytes);

  void Append(std::string_view event, std::string_view value);
  // The last kRecentLines lines, oldest first.
  const std::deque<std::string>& RecentLines() const { return recent_; }
  const std::filesystem::path& File() const { return file_; }

  static std::string Line(std::string_view time, std::string_view event, std::string_view value);

 private:
  void Open();
  void Rotate();

  std::filesystem::path file_;
  std::uintmax_t rotateBytes_;
  std::ofstream out_;
  std::uintmax_t size_ = 0;
  bool failed_ = false;
  std::deque<std::string> recent_;
};

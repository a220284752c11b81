/*
 * Writes events as JSON lines to a file and keeps the latest ones in memory. Append builds the
 * line, rotates the file first if the line would not fit, writes and flushes, then stores the line
 * in memory whatever happened to the file. size_ tracks the file's length, so Open must set it
 * again after each rotation.
 */
#include "services/local/JsonLinesSink.h"

#include "platform/core/Log.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <system_error>

namespace {

std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const auto seconds = std::chrono::time_point_cast<std::chrono::seconds>(now);
  // What is left after cutting to whole seconds, 0 to 999; 7 ms is printed as ".007Z".
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now - seconds).count();
  return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z",
                     fmt::gmtime(std::chrono::system_clock::to_time_t(seconds)), millis);
}

}  // namespace

JsonLinesSink::JsonLinesSink(std::filesystem::path file, std::uintmax_t rotateBytes)
    : file_(std::move(file)), rotateBytes_(rotateBytes) {
  if (!file_.empty()) Open();
}

std::string JsonLinesSink::Line(std::string_view time, std::string_view event, std::string_view value) {
  nlohmann::ordered_json line = {{"time", time}, {"event", event}, {"value", value}};
  // Indent -1 keeps the object on one line, and invalid UTF-8 is replaced instead of throwing.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonLinesSink::Append(std::string_view event, std::string_view value) {
  std::string line = Line(UtcNow(), event, value);
  if (out_.is_open()) {
    // The extra 1 is the newline. With a limit of 100, a size of 80 and a line of 30, 111 is too
    // much and the file rotates. An empty file never rotates, so a line longer than the limit is
    // still written.
    if (size_ > 0 && size_ + line.size() + 1 > rotateBytes_) Rotate();
    out_ << line << '\n';
    out_.flush();
    if (out_) {
      size_ += line.size() + 1;
    } else if (!failed_) {
      failed_ = true;
      platform::Log::Warning("analytics: cannot write {}; events are kept in memory only", file_.string());
    }
  }
  recent_.push_back(std::move(line));
  if (recent_.size() > kRecentLines) recent_.pop_front();
}

void JsonLinesSink::Open() {
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  out_.open(file_, std::ios::binary | std::ios::app);
  if (!out_) {
    failed_ = true;
    platform::Log::Warning("analytics: cannot open {}; events are kept in memory only", file_.string());
    return;
  }
  size_ = std::filesystem::file_size(file_, error);
  if (error) size_ = 0;
}

void JsonLinesSink::Rotate() {
  // Closed before the rename, because some platforms refuse to rename an open file.
  out_.close();
  std::error_code error;
  std::filesystem::path older = file_;
  older += ".1";
  std::filesystem::rename(file_, older, error);
  if (error) platform::Log::Warning("analytics: cannot rotate {}: {}", file_.string(), error.message());
  out_.clear();
  Open();
}

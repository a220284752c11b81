/*
 * Sends each message to one shared spdlog logger and then to the live captures. The shared state
 * is built on first use with a console sink; opening a file adds another sink and, where threads
 * are available, starts the thread that flushes periodically. Captures register themselves while
 * alive and keep the bare message, whatever level the console is set to.
 */
#include "platform/core/Log.h"

#include "platform/core/Threads.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {
namespace {

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Plain:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

// Flushes `logger` once a second on its own thread; stops with the log.
class PeriodicFlusher {
 public:
  explicit PeriodicFlusher(std::shared_ptr<spdlog::logger> logger)
      : thread_([this, logger = std::move(logger)] {
          std::unique_lock lock(mutex_);
          // A timeout with stopping_ still false runs a flush; the predicate absorbs spurious
          // wake-ups and ends the loop as soon as stopping_ is set.
          while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; }))
            logger->flush();
        }) {}
  ~PeriodicFlusher() {
    {
      // Setting the flag under the mutex keeps it from falling between the thread's check and its
      // wait, which would hold up the join for up to a second.
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the members above exist
};

struct LogState {
  std::shared_ptr<spdlog::logger> logger;
  std::shared_ptr<spdlog::sinks::sink> console;
  std::vector<LogCapture*> captures;
  // Declared last, so it is destroyed first and its thread is joined before the other members go.
  std::unique_ptr<PeriodicFlusher> flusher;  // from the first file on

  LogState() {
    console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    logger = std::make_shared<spdlog::logger>("game", console);
    logger->set_pattern("%H:%M:%S.%e %^%l%$ %v");
    logger->set_level(spdlog::level::info);
    logger->flush_on(spdlog::level::warn);
  }
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  // Passed as an argument, so braces inside the message are not read as format fields.
  state.logger->log(ToSpd(level), "{}", message);
  for (LogCapture* capture : state.captures) capture->lines_.push_back({level, std::string(message)});
}

void Log::OpenFile(const std::filesystem::path& path) {
  try {
    auto file =
        std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path.string(), kFileBytes, kOlderFiles, false);
    file->set_level(spdlog::level::info);
    LogState& state = State();
    state.logger->sinks().push_back(file);
    // A second file adds a sink but keeps the one flusher, since flushing the logger reaches all
    // its sinks.
    if (!state.flusher && kThreadsAvailable) state.flusher = std::make_unique<PeriodicFlusher>(state.logger);
  } catch (const spdlog::spdlog_ex& e) {
    // The sink is built before it is added, so a failed open leaves the earlier sinks to carry
    // this line.
    Error("log file {} cannot be opened: {}", path.string(), e.what());
  }
}

void Log::Flush() {
  State().logger->flush();
}

void Log::SetConsoleLevel(LogLevel level) {
  State().console->set_level(ToSpd(level));
}

LogCapture::LogCapture() {
  State().captures.push_back(this);
}

LogCapture::~LogCapture() {
  auto& captures = State().captures;
  // Erases by address, so captures may end in any order.
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& line) { return line.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.level == level && line.text.find(fragment) != std::string::npos;
  });
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) { return line.level == level; }));
}

}  // namespace platform

// Whole-process figures, each run as a player would meet it (exec to exit,
// shared libraries and all), printed with the ratio to the peer in the same
// run. See bench/README.md for what each figure means and how to set it up.
//
//   startup_bench --game build/bin/game --runs 10
//
//   cold start, headless   exec until the main view is drawn and interactive
//                          (bench/startup/main_view.json), against the peer
//                          engine starting bench/startup/peer the same way
//   chapter 1, headless    peak memory playing tests/e2e/scripts/story_chapter.json
//   search zoomed          peak memory of a chapter's search scene zoomed in and
//                          saved as a screenshot (bench/startup/search_zoomed.json)
//   window (needs DISPLAY) exec to the first frame after the boot, then the
//                          CPU an idle main view takes over ten seconds
//   --package DIR          also the shipped game (tools/packager): its size as
//                          a whole and per pack against the build tree's, and
//                          its cold start and chapter 1 peak beside the build's
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Starts programs as child processes and reports how long each takes and how much memory it peaks
// at. For whole runs, Repeat hands a command line to Measure, which notes the time, forks through
// Spawn and lets Finish wait for the exit and collect the kernel's usage record; medians over the
// runs are what gets printed. The window figures use Spawn and Finish directly, because there the
// child must stay alive while its log and its CPU counters are read. Package sizes come from the
// file tree and the manifest, without starting anything.
struct Run {
  double seconds = 0;
  double peakMiB = 0;
  // Zero is the only value Repeat takes as success, so the default reads as a failed run.
  int status = -1;
};

// With `errorPipe`, the program's standard error is readable there (its log).
pid_t Spawn(const std::vector<std::string>& argv, int* errorPipe = nullptr) {
  int pipeEnds[2] = {-1, -1};
  // Close-on-exec keeps the pipe's own descriptors out of the started program. The copy that dup2
  // makes on standard error does not inherit the flag, so that one survives the exec.
  if (errorPipe != nullptr && pipe2(pipeEnds, O_CLOEXEC) != 0) return -1;
  pid_t pid = fork();
  if (pid != 0) {
    // The parent must drop its write end: a reader sees end of file only once every write end is
    // closed, and the drain loop in WindowFigures relies on that. The caller owns the read end and
    // closes it.
    if (errorPipe != nullptr) {
      ::close(pipeEnds[1]);
      *errorPipe = pipeEnds[0];
    }
    return pid;
  }
  int null = ::open("/dev/null", O_WRONLY);
  dup2(null, STDOUT_FILENO);
  // Without a pipe the log goes to /dev/null with standard output, so the child's text does not
  // mix with the printed figures.
  dup2(errorPipe != nullptr ? pipeEnds[1] : null, STDERR_FILENO);
  std::vector<char*> args;
  // execvp wants mutable char pointers but does not write through them; the strings stay alive in
  // argv until the program image is replaced.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  // Reached only when exec fails. _exit skips the exit handlers and the stdio buffers copied from
  // the parent, which exit would run and flush a second time; 127 is the shell's code for a
  // command not found, and Repeat counts it as a failure.
  _exit(127);
}

Run Finish(pid_t pid, Clock::time_point started) {
  int status = 0;
  rusage usage{};
  // wait4 gives the usage of this one child. getrusage with RUSAGE_CHILDREN would give the largest
  // peak of all children so far, so one heavy run would hide the lighter ones after it.
  wait4(pid, &status, 0, &usage);
  Run run;
  run.seconds = std::chrono::duration<double>(Clock::now() - started).count();
  // Linux reports ru_maxrss in KiB: 51200 becomes 50 MiB.
  run.peakMiB = usage.ru_maxrss / 1024.0;
  // A child ended by a signal gets 128 plus its number, as in a shell: SIGTERM, 15, gives 143.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

Run Measure(const std::vector<std::string>& argv) {
  // The clock is read before the fork, so process creation and library loading are part of the
  // figure.
  auto started = Clock::now();
  return Finish(Spawn(argv), started);
}

// Takes a copy, so sorting leaves the caller's order alone. With an even count it returns the
// upper of the two middle values: ten runs give index 5, the sixth smallest, and two runs give the
// larger. No values give 0.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Medians over all runs, failed ones included, so a nonzero failure count means the other two
// numbers need care.
struct Figures {
  double seconds, peakMiB;
  int failures;
};

// Fresh data directory each time: a new player's first start.
Figures Repeat(int runs, const std::function<std::vector<std::string>(const fs::path&)>& command) {
  std::vector<double> seconds, peaks;
  int failures = 0;
  for (int i = 0; i < runs; ++i) {
    // The process id keeps two benches running at once apart. Every run of this process reuses the
    // same path, hence the removal before and after; both happen outside the timed part.
    fs::path data = fs::temp_directory_path() / ("startup_bench_" + std::to_string(getpid()));
    fs::remove_all(data);
    Run run = Measure(command(data));
    fs::remove_all(data);
    if (run.status != 0) ++failures;
    seconds.push_back(run.seconds);
    peaks.push_back(run.peakMiB);
  }
  return {Median(seconds), Median(peaks), failures};
}

bool OnPath(const std::string& program) {
  // command -v is a shell builtin, so the check goes through std::system and reads the shell's
  // exit status.
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// utime + stime of a live process, in seconds.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The second field of the stat line is the program name in parentheses, which may itself hold
  // spaces or parentheses. Cutting after the last one and skipping the space makes the state,
  // field 3, the first word read, which is why the count below starts at 3.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) {
      stime = std::stol(field);
      break;
    }
  }
  // The counters are in clock ticks: at 100 ticks a second, 250 ticks are 2.5 seconds.
  return double(utime + stime) / sysconf(_SC_CLK_TCK);
}

// Reads what the pipe has; true once `line` has come.
bool LogSays(int pipe, std::string& seen, const std::string& line) {
  // Each poll waits at most 1 ms, so a call returns soon after the log goes quiet and the caller
  // can check its time limit.
  pollfd ready{pipe, POLLIN, 0};
  while (::poll(&ready, 1, 1) > 0) {
    char buffer[4096];
    ssize_t n = ::read(pipe, buffer, sizeof buffer);
    if (n <= 0) break;
    // The text is kept across calls, so a line split between two reads is still found.
    seen.append(buffer, static_cast<size_t>(n));
  }
  return seen.find(line) != std::string::npos;
}

void WindowFigures(const std::string& game, int runs, double idleSeconds) {
  std::vector<double> ready, idle;
  for (int i = 0; i < runs; ++i) {
    fs::path data = fs::temp_directory_path() / ("startup_bench_window_" + std::to_string(getpid()));
    fs::remove_all(data);
    auto started = Clock::now();
    int log = -1;
    pid_t pid = Spawn({game, "--data-dir", data.string()}, &log);
    std::optional<double> readyAt;
    std::string seen;
    // A run that does not log the line within 20 seconds adds nothing to the figures, but is still
    // stopped and reaped below.
    while (!readyAt && Clock::now() - started < std::chrono::seconds(20)) {
      if (LogSays(log, seen, "GameManager boot: done"))
        readyAt = std::chrono::duration<double>(Clock::now() - started).count();
    }
    if (readyAt) {
      ready.push_back(*readyAt + 1.0 / 60);  // the frame that follows draws the main view
      // Idle use is measured in the first run only, after a second for the start-up work to
      // settle. If that run never got ready, the idle line is left out.
      if (i == 0 && idleSeconds > 0) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        double before = CpuSeconds(pid);
        std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
        // CPU time over wall time: 0.3 s used in 10 s is 0.03, printed as 3.0 % of one core.
        idle.push_back((CpuSeconds(pid) - before) / idleSeconds);
      }
    }
    kill(pid, SIGTERM);
    // The pipe must be emptied while Finish waits: a child blocked on writing to a full pipe could
    // not exit. The loop ends at end of file, and the join comes before the close so that the
    // thread never reads a closed descriptor.
    std::thread drain([log] {  // the game may still log on its way out
      char buffer[4096];
      while (::read(log, buffer, sizeof buffer) > 0) {
      }
    });
    // Called to reap the child; its figures are dropped, since they would include the idle wait.
    Finish(pid, started);
    drain.join();
    ::close(log);
    fs::remove_all(data);
  }
  if (ready.empty()) {
    std::printf("window: the game never reported its boot done (no display?)\n");
    return;
  }
  std::printf("window: exec to the first interactive frame  %7.1f ms  (target <= 150 ms)\n", Median(ready) * 1000);
  std::printf("window: the same, slowest of %zu runs         %7.1f ms  (target <= 150 ms)\n", ready.size(),
              *std::max_element(ready.begin(), ready.end()) * 1000);
  if (!idle.empty())
    std::printf("window: idle main view over %.0f s           %7.1f %% of one core  (target <= 5 %%)\n",
                idleSeconds, idle[0] * 100);
}

uintmax_t TreeBytes(const fs::path& root) {
  uintmax_t total = 0;
  std::error_code error;
  // A root that cannot be opened sets the error and yields an empty range, so the total is 0.
  for (const auto& entry : fs::recursive_directory_iterator(root, error))
    if (entry.is_regular_file(error)) total += entry.file_size(error);
  return total;
}

double MiB(uintmax_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

// The shipped folder's weight: whole, each pack, the files beside the packs
// (the faces) and the program, against the build tree the same game runs from.
void PackageSizes(const fs::path& package, const fs::path& buildGame) {
  // From build/bin/game this climbs to build, then down to build/assets/Assets.
  const fs::path buildAssets = buildGame.parent_path().parent_path() / "assets" / "Assets";
  std::error_code error;
  const uintmax_t buildBytes = TreeBytes(buildAssets) + fs::file_size(buildGame, error);
  const uintmax_t whole = TreeBytes(package);
  std::printf("package %s:  %7.1f MiB  (build tree: %.1f MiB of assets and program, %.1fx)  (target <= 40 MiB)\n",
              package.string().c_str(), MiB(whole), MiB(buildBytes), double(buildBytes) / double(std::max<uintmax_t>(whole, 1)));
  std::ifstream in(package / "assets" / "manifest.json");
  // With exceptions off, a missing or malformed manifest gives a discarded value, which is not an
  // object and so ends in the message below.
  nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
  if (!manifest.is_object()) {
    std::printf("package: no readable assets/manifest.json\n");
    return;
  }
  // These stay 0 when the manifest has no such entry, and the closing sum then simply leaves that
  // part out.
  uintmax_t loose = 0, boot = 0, chapter1 = 0;
  for (const auto& file : manifest.value("files", nlohmann::json::array())) loose += file.value("size", uintmax_t{0});
  for (const auto& pack : manifest.value("packs", nlohmann::json::array())) {
    const std::string name = pack.value("name", std::string("?"));
    const uintmax_t bytes = pack.value("size", uintmax_t{0});
    if (name == "boot") boot = bytes;
    if (name == "chapter1") chapter1 = bytes;
    std::printf("  pack %-10s %7.2f MiB  %5zu files\n", name.c_str(), MiB(bytes),
                pack.value("files", nlohmann::json::array()).size());
  }
  const uintmax_t program = fs::file_size(package / "game", error);
  std::printf("  faces      %7.2f MiB  (files beside the packs, read with the boot)\n", MiB(loose));
  std::printf("  program    %7.2f MiB\n", MiB(program));
  std::printf("boot pack + faces + chapter 1:           %7.2f MiB  (target <= 12 MiB)\n", MiB(boot + loose + chapter1));
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Whole-process start-up and memory figures, against a stock 2D engine"};
  // The source directory is compiled in, so the scripts and the peer project are found from any
  // working directory; the default game path is relative to the current one.
  fs::path source = STARTUP_SOURCE_DIR;
  std::string game = "build/bin/game", peer = "godot3-server";
  int runs = 10;
  double idleSeconds = 10;
  bool window = true;
  app.add_option("--game", game, "the game program");
  app.add_option("--peer", peer, "the peer engine's program");
  app.add_option("--runs", runs, "runs per figure (the median is printed)");
  app.add_option("--idle-seconds", idleSeconds, "how long the idle main view is watched (0: not)");
  // The leading exclamation mark makes the flag store false, so window stays true unless
  // --no-window is given.
  app.add_flag("!--no-window", window, "leave out the window figures");
  std::string package;
  app.add_option("--package", package, "the shipped game's folder (build/package): its figures too");
  CLI11_PARSE(app, argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as soon as it is known

  const std::string script = (source / "bench/startup/main_view.json").string();
  // One screenshot folder serves every headless run and is removed after the last of them.
  const std::string shots = (fs::temp_directory_path() / "startup_bench_shots").string();
  if (!package.empty()) PackageSizes(package, game);
  auto coldStart = [&](const std::string& program) {
    return Repeat(runs, [&](const fs::path& data) {
      return std::vector<std::string>{program, "--headless", "--data-dir", data.string(), "--script", script,
                                      "--screenshot-dir", shots};
    });
  };
  Figures cold = coldStart(game);
  std::printf("cold start, headless, to the main view:  %7.1f ms  %6.1f MiB peak%s\n", cold.seconds * 1000,
              cold.peakMiB, cold.failures ? "  (some runs failed)" : "");
  // Kept past this block because the ratio to the peer is printed only after the peer has run.
  std::optional<Figures> shippedCold;
  if (!package.empty()) {
    shippedCold = coldStart((fs::path(package) / "game").string());
    std::printf("  the shipped game:                      %7.1f ms  %6.1f MiB peak%s\n", shippedCold->seconds * 1000,
                shippedCold->peakMiB, shippedCold->failures ? "  (some runs failed)" : "");
  }
  if (OnPath(peer)) {
    const std::string project = (source / "bench/startup/peer").string();
    // The peer takes no data directory, so the path Repeat offers is ignored.
    Figures other = Repeat(runs, [&](const fs::path&) {
      return std::vector<std::string>{peer, "--path", project};
    });
    std::printf("peer engine, one picture and one label:  %7.1f ms  %6.1f MiB peak%s\n", other.seconds * 1000,
                other.peakMiB, other.failures ? "  (some runs failed)" : "");
    // Below 1 the game is ahead: 0.2 s against 0.8 s prints 0.25.
    std::printf("ratio game / peer:                       %7.2f x    %6.2f x  (targets <= 0.5 time, 1.0 memory)\n",
                cold.seconds / other.seconds, cold.peakMiB / other.peakMiB);
    if (shippedCold)
      std::printf("ratio shipped game / peer:               %7.2f x    %6.2f x  (targets <= 1.0)\n",
                  shippedCold->seconds / other.seconds, shippedCold->peakMiB / other.peakMiB);
  } else {
    std::printf("peer engine %s is not installed: see bench/README.md\n", peer.c_str());
  }

  auto chapterOne = [&](const std::string& program) {
    // Long plays get a fifth of the runs, but at least one: 10 gives 2, and 3 gives 0, raised to
    // 1.
    return Repeat(std::max(1, runs / 5), [&](const fs::path& data) {
      return std::vector<std::string>{program, "--headless", "--data-dir", data.string(), "--script",
                                      (source / "tests/e2e/scripts/story_chapter.json").string(),
                                      "--screenshot-dir", shots};
    });
  };
  Figures chapter = chapterOne(game);
  std::printf("chapter 1 played headless:               %7.1f ms  %6.1f MiB peak  (target <= 108 MiB)\n",
              chapter.seconds * 1000, chapter.peakMiB);
  if (!package.empty()) {
    Figures shipped = chapterOne((fs::path(package) / "game").string());
    std::printf("  the shipped game:                      %7.1f ms  %6.1f MiB peak  (target <= the build's)\n",
                shipped.seconds * 1000, shipped.peakMiB);
  }
  Figures zoomed = Repeat(std::max(1, runs / 5), [&](const fs::path& data) {
    return std::vector<std::string>{game, "--headless", "--data-dir", data.string(), "--script",
                                    (source / "bench/startup/search_zoomed.json").string(), "--screenshot-dir", shots};
  });
  std::printf("search scene zoomed, with its screenshot: %7.1f ms  %6.1f MiB peak  (target <= 50 MiB)%s\n",
              zoomed.seconds * 1000, zoomed.peakMiB, zoomed.failures ? "  (some runs failed)" : "");
  fs::remove_all(shots);

  if (window && std::getenv("DISPLAY") != nullptr)
    WindowFigures(game, runs, idleSeconds);
  else if (window)
    std::printf("window: no DISPLAY (run under xvfb-run, see bench/README.md)\n");
  // Targets are printed for the reader and not compared, so a missed one does not change the exit
  // status.
  return 0;
}

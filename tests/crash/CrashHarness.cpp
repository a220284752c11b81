// crash_harness: plays scripted games of every mode in a child `game` and
// kills it with SIGKILL, exactly before a write, a sync or a rename of the
// profile's store (through the preloaded StoreKillShim) and at random
// moments. After every kill it checks that the store holds the latest
// completed save point of that very run, byte for byte (every document:
// profile, story, controllers, matchmaking), and that the game, started
// again, boots to the main view with every document read whole.
//
//   crash_harness --game build/bin/game --shim build/lib/libstore_kill_shim.so
//                 --scripts tests/e2e/scripts --work /tmp/crash --calls 10 --random 3   # quick
//   crash_harness ... --calls 0 --random 40 --seed 7                                  # every call
//
// A save point is complete once all its writes are done: the shim copies the
// store just before each sync, which is the state a kill from then on must
// leave. Prints a table of trials and kills per phase and mode, then every
// failure with its folder; exits 1 if there was one.
#include <CLI/CLI.hpp>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Store = std::map<std::string, std::string>;  // key -> type and value bytes

constexpr const char* kNow = "2027-01-10T10:00:00";

struct Mode {
  std::string name;
  std::vector<std::string> arguments;  // besides the common ones
  std::string now = kNow;              // the device clock at the start
};

struct Options {
  fs::path game, shim, scripts, work;
  int calls = 10;   // store calls killed at per mode, spread over the run; 0: every one
  int random = 3;   // random-moment kills per mode
  unsigned seed = 1;
  int jobs = 4;
  std::vector<std::string> only;
};

// A kill at a store call (1-based) or after a number of milliseconds.
struct Trial {
  const Mode* mode = nullptr;
  std::string phase;  // "write", "sync", "rename" or "random"
  long call = 0;
  int afterMs = 0;
  fs::path dir;
  std::string failure;  // empty: passed; "skipped: ..." when the kill did not come
};

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the game with the shim's variables; kills it after `killAfterMs` when set.
int RunGame(const Options& options, const Mode& mode, const fs::path& dir, const std::vector<std::string>& extra,
            const std::vector<std::string>& env, std::optional<int> killAfterMs, const std::string& tag) {
  std::vector<std::string> args{options.game.string(), "--headless", "--now", mode.now,
                                "--data-dir", (dir / "data").string(), "--screenshot-dir",
                                (dir / "shots").string()};
  args.insert(args.end(), extra.begin(), extra.end());
  pid_t child = fork();
  if (child == 0) {
    int out = open((dir / (tag + ".out")).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open((dir / (tag + ".err")).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
    for (const std::string& pair : env) putenv(const_cast<char*>(pair.c_str()));
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (killAfterMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(*killAfterMs);
    while (waitpid(child, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  } else {
    waitpid(child, &status, 0);
  }
  return status;
}

// The store's rows, read from a copy of the database and its log (so the
// original stays exactly as the kill left it); nullopt when it does not open.
std::optional<Store> ReadStore(const fs::path& folder, const fs::path& scratch) {
  Store rows;
  const fs::path db = folder / "preferences.db";
  if (!fs::exists(db) || fs::file_size(db) == 0) return rows;  // nothing saved yet
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  fs::copy_file(db, scratch / "preferences.db");
  if (fs::exists(folder / "preferences.db-wal"))
    fs::copy_file(folder / "preferences.db-wal", scratch / "preferences.db-wal");
  sqlite3* handle = nullptr;
  std::optional<Store> result;
  if (sqlite3_open((scratch / "preferences.db").c_str(), &handle) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    int prepared = sqlite3_prepare_v2(handle, "SELECT key, type, value FROM preferences", -1, &select, nullptr);
    if (prepared == SQLITE_OK) {
      while (sqlite3_step(select) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string value = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        value += '|';
        const void* bytes = sqlite3_column_blob(select, 2);
        value.append(static_cast<const char*>(bytes ? bytes : ""), sqlite3_column_bytes(select, 2));
        rows[key] = value;
      }
      sqlite3_finalize(select);
      result = rows;
    } else if (std::string(sqlite3_errmsg(handle)).find("no such table") != std::string::npos) {
      result = rows;  // created, not yet written
    }
  }
  sqlite3_close(handle);
  fs::remove_all(scratch);
  return result;
}

std::string Describe(const Store& store) {
  std::string text;
  for (const auto& [key, value] : store) text += " " + key + "(" + std::to_string(value.size()) + ")";
  return text.empty() ? " (empty)" : text;
}

std::string Differences(const Store& got, const Store& want) {
  std::string text;
  for (const auto& [key, value] : want)
    if (!got.count(key)) text += " missing " + key + ";";
    else if (got.at(key) != value) text += " " + key + " differs;";
  for (const auto& [key, value] : got)
    if (!want.count(key)) text += " extra " + key + ";";
  return text;
}

// The latest save point the killed run completed: its last snapshot that reads.
Store LatestSavePoint(const fs::path& snapshots, const fs::path& scratch) {
  std::vector<long> numbers;
  if (fs::exists(snapshots))
    for (const auto& entry : fs::directory_iterator(snapshots)) {
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") == std::string::npos) numbers.push_back(std::stol(name));
    }
  std::sort(numbers.rbegin(), numbers.rend());
  for (long number : numbers)
    if (std::optional<Store> store = ReadStore(snapshots / std::to_string(number), scratch)) return *store;
  return {};
}

const char* kRestartScript = R"([
  {"until": "Canvas/UIRoot/UIMainView", "visible": true, "timeout": 20},
  {"visible": "Canvas/UIRoot/UILoadingView"},
  {"wait": 1},
  {"visible": "Canvas/UIRoot/UIMainView"},
  {"quit": true}
])";

void RunTrial(const Options& options, Trial& trial) {
  fs::remove_all(trial.dir);
  fs::create_directories(trial.dir / "snapshots");
  const fs::path store = fs::absolute(trial.dir / "data" / "preferences.db");
  std::vector<std::string> env{"STORE_SHIM_FILE=" + store.string(),
                               "STORE_SHIM_SNAPSHOTS=" + fs::absolute(trial.dir / "snapshots").string(),
                               "LD_PRELOAD=" + options.shim.string(),
                               "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0"};
  std::optional<int> after;
  if (trial.phase == "random") after = trial.afterMs;
  else env.push_back("STORE_SHIM_KILL_AT=" + std::to_string(trial.call));
  int status = RunGame(options, *trial.mode, trial.dir, trial.mode->arguments, env, after, "killed");
  if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
    trial.failure = WIFEXITED(status) && WEXITSTATUS(status) == 0
                        ? "skipped: the run ended before the kill"
                        : "the run failed before the kill, status " + std::to_string(status);
    return;
  }
  // A random kill that lands while the shim copies a completed save point
  // leaves that save point on disk and no whole copy of it to compare with.
  if (fs::exists(trial.dir / "snapshots" / "copying")) {
    trial.failure = "skipped: killed inside the shim's copy of a save point";
    return;
  }
  const fs::path scratch = trial.dir / "scratch";
  std::optional<Store> left = ReadStore(trial.dir / "data", scratch);
  Store latest = LatestSavePoint(trial.dir / "snapshots", scratch);
  if (!left) {
    trial.failure = "the killed store does not open";
    return;
  }
  if (*left != latest) {
    trial.failure = "the store is not the latest completed save point:" + Differences(*left, latest) +
                    " left" + Describe(*left) + ", latest" + Describe(latest);
    return;
  }
  std::ofstream(trial.dir / "restart.json") << kRestartScript;
  status = RunGame(options, *trial.mode, trial.dir, {"--script", (trial.dir / "restart.json").string()},
                   {"ASAN_OPTIONS=detect_leaks=0"}, std::nullopt, "restart");
  const std::string out = ReadText(trial.dir / "restart.out");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    trial.failure = "the restart did not reach the main view, status " + std::to_string(status);
    return;
  }
  if (out.find("visible Canvas/UIRoot/UILoadingView = false") == std::string::npos ||
      out.find("visible Canvas/UIRoot/UIMainView = true") == std::string::npos) {
    trial.failure = "after the restart the main view is not up:\n" + out;
    return;
  }
  std::optional<Store> after_restart = ReadStore(trial.dir / "data", scratch);
  for (const auto& [key, value] : after_restart.value_or(Store{}))
    if (key.find(".corrupt") != std::string::npos) {
      trial.failure = "the restart kept " + key + " aside: a document did not read whole";
      return;
    }
  for (const auto& entry : fs::directory_iterator(trial.dir / "data"))
    if (entry.path().filename().string().find(".corrupt") != std::string::npos) {
      trial.failure = "the restart found the database damaged: " + entry.path().filename().string();
      return;
    }
  fs::remove_all(trial.dir);  // passed: only failures stay for a look
}

struct Reference {
  std::vector<std::string> calls;  // the kind of each store call, in order
  int milliseconds = 0;
};

Reference Measure(const Options& options, const Mode& mode) {
  const fs::path dir = options.work / (mode.name + "-reference");
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path log = fs::absolute(dir / "calls.txt");
  std::vector<std::string> env{"STORE_SHIM_FILE=" + fs::absolute(dir / "data" / "preferences.db").string(),
                               "STORE_SHIM_LOG=" + log.string(), "LD_PRELOAD=" + options.shim.string(),
                               "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0"};
  auto start = std::chrono::steady_clock::now();
  int status = RunGame(options, mode, dir, mode.arguments, env, std::nullopt, "reference");
  Reference reference;
  reference.milliseconds = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::cerr << mode.name << ": the uninterrupted run failed (status " << status << "); see " << dir << "\n";
    std::exit(1);
  }
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) reference.calls.push_back(line);
  fs::remove_all(dir);
  return reference;
}

std::vector<Trial> Plan(const Options& options, const Mode& mode, const Reference& reference, std::mt19937& random) {
  std::vector<Trial> trials;
  const long count = static_cast<long>(reference.calls.size());
  std::vector<long> picked;
  if (options.calls == 0 || options.calls >= count) {
    for (long call = 1; call <= count; ++call) picked.push_back(call);
  } else {
    // Half on syncs and renames (a save point's edge), the rest spread evenly.
    for (long call = 1; call <= count && static_cast<int>(picked.size()) < (options.calls + 1) / 2; ++call)
      if (reference.calls[call - 1] != "write") picked.push_back(call);
    const int left = options.calls - static_cast<int>(picked.size());
    for (int i = 0; i < left; ++i) picked.push_back(1 + (count - 1) * i / std::max(1, left - 1));
    std::sort(picked.begin(), picked.end());
    picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
  }
  for (long call : picked) {
    Trial trial;
    trial.mode = &mode;
    trial.phase = reference.calls[call - 1];
    trial.call = call;
    trials.push_back(trial);
  }
  std::uniform_int_distribution<int> moment(1, std::max(2, reference.milliseconds));
  for (int i = 0; i < options.random; ++i) {
    Trial trial;
    trial.mode = &mode;
    trial.phase = "random";
    trial.afterMs = moment(random);
    trials.push_back(trial);
  }
  return trials;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Kills the game at every store call and at random moments, and checks what it kept"};
  Options options;
  app.add_option("--game", options.game, "The game program")->required()->check(CLI::ExistingFile);
  app.add_option("--shim", options.shim, "The store kill shim library")->required()->check(CLI::ExistingFile);
  app.add_option("--scripts", options.scripts, "The end-to-end scripts folder")->required();
  app.add_option("--work", options.work, "Where the trials run (failed ones stay)")->required();
  app.add_option("--calls", options.calls, "Store calls killed at per mode (0: every call)");
  app.add_option("--random", options.random, "Random-moment kills per mode");
  app.add_option("--seed", options.seed, "Seed of the random moments (0: from the clock)");
  app.add_option("--jobs", options.jobs, "Games run side by side")->check(CLI::PositiveNumber);
  app.add_option("--mode", options.only,
                 "Only these modes (find, story, search, versus, shop, versus-win, sign-in)");
  CLI11_PARSE(app, argc, argv);
  if (options.seed == 0) options.seed = static_cast<unsigned>(std::random_device{}());
  options.game = fs::absolute(options.game);
  options.shim = fs::absolute(options.shim);
  fs::create_directories(options.work);

  auto script = [&](const char* name) { return (options.scripts / name).string(); };
  const std::vector<Mode> modes{
      {"find", {"--play-level", "101", "--script", script("win_level.json")}},
      {"story", {"--script", script("story_chapter.json")}},
      {"search", {"--script", script("search_won.json")}},
      {"versus", {"--script", script("versus_defeat.json")}},
      {"shop", {"--script", script("shop_gold.json")}},
      // A match won over two rounds: the credit is a save point of its own,
      // between the board and the result screen (a start time that draws a
      // final round, see VersusProgramTest).
      {"versus-win", {"--script", script("versus_win.json")}, "2027-01-10T12:04:00Z"},
      // The sign-in's claim, saved as it is paid.
      {"sign-in", {"--script", script("sign_in_claim.json")}},
  };

  std::mt19937 random(options.seed);
  std::vector<Trial> trials;
  for (const Mode& mode : modes) {
    if (!options.only.empty() && std::find(options.only.begin(), options.only.end(), mode.name) == options.only.end())
      continue;
    Reference reference = Measure(options, mode);
    std::cout << mode.name << ": " << reference.calls.size() << " store calls in " << reference.milliseconds
              << " ms\n";
    for (Trial& trial : Plan(options, mode, reference, random)) trials.push_back(trial);
  }
  for (size_t i = 0; i < trials.size(); ++i)
    trials[i].dir = options.work / (trials[i].mode->name + "-" + std::to_string(i));

  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (int j = 0; j < options.jobs; ++j)
    workers.emplace_back([&] {
      for (size_t i = next++; i < trials.size(); i = next++) RunTrial(options, trials[i]);
    });
  for (std::thread& worker : workers) worker.join();

  // mode -> phase -> kills, and failures
  std::map<std::string, std::map<std::string, int>> kills;
  int failures = 0, skipped = 0;
  for (const Trial& trial : trials) {
    if (trial.failure.rfind("skipped", 0) == 0) {
      ++skipped;
      continue;
    }
    ++kills[trial.mode->name][trial.phase];
    if (!trial.failure.empty()) ++failures;
  }
  std::cout << "seed " << options.seed << ", " << trials.size() << " trials, " << skipped
            << " not judged (the run ended before its kill, or the kill came inside the shim)\n";
  std::cout << "mode       write  sync  rename  random\n";
  for (const auto& [mode, phases] : kills) {
    auto count = [&](const char* phase) { return phases.count(phase) ? phases.at(phase) : 0; };
    std::printf("%-10s %5d %5d %7d %7d\n", mode.c_str(), count("write"), count("sync"), count("rename"),
                count("random"));
  }
  for (const Trial& trial : trials)
    if (!trial.failure.empty() && trial.failure.rfind("skipped", 0) != 0)
      std::cout << "FAILED " << trial.mode->name << " " << trial.phase << " "
                << (trial.phase == "random" ? std::to_string(trial.afterMs) + " ms" : "call " + std::to_string(trial.call))
                << ": " << trial.failure << " (" << trial.dir.string() << ")\n";
  std::cout << (trials.size() - skipped - failures) << " passed, " << failures << " failed\n";
  return failures == 0 ? 0 : 1;
}

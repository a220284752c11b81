// The game's entry point: reads the command line, picks a backend and runs the loop.
//
//   game                                   a window, until it is closed
//   game --headless --seconds 3            3 game seconds, then screenshots/last_frame.png
//   game --headless --script play.json     the script's actions (see ScriptParser.h)
//   game --now 2027-01-10T23:59:30         the device clock starts at this local time
//   game --headless --monkey 7 --monkey-seconds 1800   random taps for 30 game minutes, checked every frame
#include "app/GameFonts.h"
#include "app/GameStart.h"
#include "app/MonkeyChecks.h"
#include "platform/assets/AssetRoot.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/harness/GameHarness.h"
#include "platform/harness/Monkey.h"
#include "platform/harness/ScriptParser.h"
#include "platform/harness/ScriptRunner.h"
#include "tables/DataModuleManger.h"

#include <SDL.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// SDL builds the per-user data folder from these two names; changing either one makes the game
// look in another folder and leaves the stored data behind.
constexpr const char* kOrganisation = "detective-studio";
constexpr const char* kApplication = "detective";

// The values here are what a run without options gets. An empty string or optional means the
// option was not given; for the three paths dataDir, settings and assets, the helpers below then
// choose a default.
struct CommandLine {
  bool headless = false;
  std::string dataDir;
  std::string script;
  std::string screenshotDir = "screenshots";
  double seconds = 5;
  std::string window = "540x960";
  std::string settings;
  std::string assets;
  std::optional<int> playLevel;
  std::string writeSettings;
  std::string now;
  std::optional<unsigned> monkey;  // its seed; 0 draws one
  double monkeySeconds = 1800;
};

// "YYYY-MM-DDTHH:MM:SS" (a space may stand for the T), local time unless it
// ends in Z; nullopt for anything else.
std::optional<platform::DateTime> ParseNow(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char t = 0;
  int read = 0;
  // %n stores how many characters were read and does not count as a conversion, so read is set
  // only once all seven fields have matched. For "2027-01-10T23:59:30Z" it is 19, which leaves "Z"
  // as the rest.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &year, &month, &day, &t, &hour, &minute, &second,
                  &read) != 7 ||
      (t != 'T' && t != ' '))
    return std::nullopt;
  const std::string rest = text.substr(static_cast<size_t>(read));
  // A UTC offset such as "+02:00" or a fraction such as ".5" is refused here.
  if (!rest.empty() && rest != "Z") return std::nullopt;
  platform::DateTime value;
  const auto kind = rest == "Z" ? platform::DateTimeKind::Utc : platform::DateTimeKind::Local;
  // The pattern checks only the shape, so a text such as 2027-13-40 gets this far; whether the
  // values form a date is for TryCreate to say.
  if (!platform::DateTime::TryCreate(year, month, day, hour, minute, second, 0, kind, value)) return std::nullopt;
  return value;
}

// SDL allocates the path, hence SDL_free as the deleter, and a null result falls back to the
// current directory. AssetRoot depends on the separator being dropped: the parent of "/x/bin" is
// "/x", but the parent of "/x/bin/" is only "/x/bin".
fs::path BinaryDirectory() {
  std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
  fs::path dir = base ? fs::path(base.get()) : fs::current_path();
  // SDL ends the folder with a separator, which would count as an empty last component.
  return dir.has_filename() ? dir : dir.parent_path();
}

// The option wins, then the per-user folder, which SDL creates if needed, then the current
// directory with a warning.
fs::path DataDirectory(const CommandLine& cli) {
  if (!cli.dataDir.empty()) return cli.dataDir;
  std::unique_ptr<char, decltype(&SDL_free)> pref(SDL_GetPrefPath(kOrganisation, kApplication), SDL_free);
  if (pref) return fs::path(pref.get());
  platform::Log::Warning("no user data directory; using the current one");
  return fs::current_path();
}

fs::path SettingsFile(const CommandLine& cli) {
  if (!cli.settings.empty()) return cli.settings;
  return BinaryDirectory() / "settings.json";
}

fs::path AssetRoot(const CommandLine& cli) {
  if (!cli.assets.empty()) return cli.assets;
  // The shipped game (tools/packager) has its packs beside the program.
  std::error_code error;
  const fs::path shipped = BinaryDirectory() / "assets";
  if (fs::is_regular_file(shipped / platform::AssetRoot::kManifest, error)) return shipped;
  return BinaryDirectory().parent_path() / "assets";  // build/bin -> build/assets
}

// The game's tables are the first thing the boot reads; a folder without them
// would leave the loading view up for ever.
bool CheckAssetRoot(const fs::path& root) {
  const fs::path tables = root / DataModuleManger::kTableAddressPrefix;
  std::error_code error;
  if (fs::is_directory(tables, error) && !fs::is_empty(tables, error)) return true;
  if (fs::is_regular_file(root / platform::AssetRoot::kManifest, error)) return true;
  std::cerr << "the asset folder " << root << " holds no game data (no tables in " << tables
            << "); pass --assets with the build's assets folder\n";
  return false;
}

// Reads a number, one character and a number, so "540x960" gives 540 and 960. The eof test
// requires the height to run to the end of the text, which refuses "540x960px" and even a trailing
// space. Both sides must lie within 64 to 8192.
std::optional<platform::RendererSize> ParseWindow(const std::string& text) {
  platform::RendererSize size;
  char x = 0;
  std::istringstream in(text);
  if (!(in >> size.width >> x >> size.height) || x != 'x' || !in.eof() || size.width < 64 ||
      size.height < 64 || size.width > 8192 || size.height > 8192)
    return std::nullopt;
  return size;
}

// Binary mode keeps line ends as they are stored, which the comparison in WriteDefaultSettings
// needs. A file that cannot be opened gives nullopt, an empty one an empty string.
std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The build writes the shipped settings file; an unchanged file is left alone.
int WriteDefaultSettings(const fs::path& file) {
  const std::string text = platform::Settings::DefaultText();
  // An empty optional never equals a string, so a file that does not exist yet goes on to be
  // written.
  if (ReadFile(file) == text) return 0;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // The flush brings out a write error that the buffer would otherwise hold back until the
  // destructor, where it would go unseen. A failed open is caught here too.
  if (!out.flush()) {
    std::cerr << "cannot write " << file << "\n";
    return 1;
  }
  return 0;
}

// The monkey plays after the boot, checked every frame (app/MonkeyChecks.h);
// its figures go to standard output, and a violation makes the exit code 1
// with a screenshot of the moment.
int RunMonkey(const CommandLine& cli, platform::GameHarness& game) {
  platform::MonkeyOptions options;
  options.seed = *cli.monkey != 0 ? *cli.monkey : std::random_device{}();
  options.seconds = cli.monkeySeconds;
  MonkeyChecks checks(game);
  platform::MonkeyReport report = platform::Monkey(game, options).Run(std::ref(checks));
  std::cout << report.Summary() << std::endl;
  if (report.violation) game.Screenshot(fs::path(cli.screenshotDir) / "monkey_violation.png");
  game.Quit();
  const int code = report.violation ? 1 : game.ExitCode();
  game.GetEngine().EndProcess(code);
  return code;
}

int RunHeadless(const CommandLine& cli, platform::RendererSize size, std::optional<platform::DateTime> now) {
  std::optional<platform::ScriptParse> script;
  if (!cli.script.empty()) {
    std::optional<std::string> text = ReadFile(cli.script);
    if (!text) {
      std::cerr << "cannot read the script " << cli.script << "\n";
      return 2;
    }
    script = platform::ScriptParser::Parse(*text);
    if (!script->Ok()) {
      std::cerr << cli.script << ": " << script->error << "\n";
      return 2;
    }
  }
  platform::HarnessOptions options;
  options.dataDirectory = DataDirectory(cli);
  options.assetRoot = AssetRoot(cli);
  options.fonts = GameFonts(options.assetRoot);
  options.settingsFile = SettingsFile(cli);
  options.outputSize = size;
  options.deviceClockFollowsFrames = true;
  options.deviceClockStart = now;
  GameStart start{cli.playLevel};
  options.firstScene = [&start](platform::Engine& engine) { BootGame(engine, start); };
  platform::GameHarness game(options);
  platform::ScriptEnd end = platform::ScriptEnd::Next;
  if (cli.monkey) {
    return RunMonkey(cli, game);
  } else if (script) {
    platform::ScriptRunner runner(game, cli.screenshotDir, std::cout);
    end = runner.Run(script->actions);
  } else {
    game.AdvanceSeconds(cli.seconds);
    game.Screenshot(fs::path(cli.screenshotDir) / "last_frame.png");
  }
  game.Quit();
  // Everything the player keeps is on disk now: the process ends without its teardown.
  const int code = end == platform::ScriptEnd::Failed ? 1 : game.ExitCode();
  game.GetEngine().EndProcess(code);
  return code;
}

int RunWindow(const CommandLine& cli, platform::RendererSize size, std::optional<platform::DateTime> now) {
  platform::EngineOptions options;
  options.windowSize = size;
  options.dataDirectory = DataDirectory(cli);
  options.assetRoot = AssetRoot(cli);
  options.fonts = GameFonts(options.assetRoot);
  options.settingsFile = SettingsFile(cli);
  options.deviceClockStart = now;
  platform::Engine engine(options);
  if (!engine.HasWindow()) {
    std::cerr << "no window could be opened (try --headless)\n";
    return 1;
  }
  BootGame(engine, GameStart{cli.playLevel});
  engine.Run();
  return engine.ExitCode();
}

}  // namespace

// Settles everything it can before an engine exists: a bad window size, a bad date or a missing
// asset folder ends with 2, and parse errors get the code CLI11 chooses.
int main(int argc, char** argv) {
  CLI::App app{"The detective game"};
  CommandLine cli;
  app.add_flag("--headless", cli.headless, "Run without a window, on a virtual clock");
  app.add_option("--data-dir", cli.dataDir, "Where the preferences and the log live");
  app.add_option("--script", cli.script, "Headless: a JSON array of actions to play");
  app.add_option("--screenshot-dir", cli.screenshotDir, "Headless: where screenshots are written");
  app.add_option("--seconds", cli.seconds, "Headless without a script: game seconds to run")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--window", cli.window, "Window (or headless picture) size, WxH");
  app.add_option("--settings", cli.settings, "Settings file (default: settings.json next to the program)");
  app.add_option("--assets", cli.assets, "Asset root (default: the build's assets folder)");
  app.add_option("--play-level", cli.playLevel, "Start this level at once");
  app.add_option("--now", cli.now, "Start the device clock at this local time, YYYY-MM-DDTHH:MM:SS");
  app.add_option("--monkey", cli.monkey, "Headless: tap at random with this seed (0: any), checking every frame");
  app.add_option("--monkey-seconds", cli.monkeySeconds, "Headless: game seconds the monkey plays")
      ->check(CLI::NonNegativeNumber);
  // The empty group name keeps this option out of the help text.
  app.add_option("--write-default-settings", cli.writeSettings, "Write the default settings file and exit")
      ->group("");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A request for --help arrives as an exception too; exit prints the fitting text and returns 0
    // for help, nonzero for a real error.
    return app.exit(e);
  }
  // This has to come before the asset check, so that the settings file can be written while there
  // are no assets yet.
  if (!cli.writeSettings.empty()) return WriteDefaultSettings(cli.writeSettings);
  std::optional<platform::RendererSize> size = ParseWindow(cli.window);
  if (!size) {
    std::cerr << "--window wants WIDTHxHEIGHT, such as 540x960, got \"" << cli.window << "\"\n";
    return 2;
  }
  std::optional<platform::DateTime> now;
  if (!cli.now.empty()) {
    now = ParseNow(cli.now);
    if (!now) {
      std::cerr << "--now wants a date and time such as 2027-01-10T23:59:30, got \"" << cli.now << "\"\n";
      return 2;
    }
  }
  if (!CheckAssetRoot(AssetRoot(cli))) return 2;
  return cli.headless ? RunHeadless(cli, *size, now) : RunWindow(cli, *size, now);
}

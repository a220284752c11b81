// The damaged-data sweep through the game program. On a profile that has
// played every mode, every stored key is replaced in turn by garbage,
// truncated JSON, JSON of the wrong shape, huge and negative numbers, a blob,
// a bare number and nothing; every table file is truncated, emptied and
// bit-flipped at many offsets; the settings file is damaged. Each time the
// game must boot to the main view and play on (or, for a table it cannot do
// without, say so in a box and exit 3), and a stored text it could not read
// as written must be kept under "<key>.corrupt".
//
// DAMAGE_SWEEP_OFFSETS (default 6) sets the bit flips per table file; the
// README's developer section runs it with hundreds as a soak.
#include "GameProgramTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace e2e {
namespace {

// The profile is played at ten and opened again at one, when the power spent
// has come back; the damaged boots start at one too.
constexpr const char* kPlayed = "--now 2027-01-10T10:00:00 ";
constexpr const char* kLater = "--now 2027-01-10T13:00:00 ";
constexpr int kJobs = 4;
// Written empty at the start of every round and never read back.
constexpr const char* kWrittenOnly = "PVPGame";

// A stored row as the store keeps it: its type column and its value.
struct Row {
  std::string type;
  int storage = SQLITE_TEXT;  // SQLITE_TEXT, SQLITE_INTEGER, SQLITE_FLOAT or SQLITE_BLOB
  std::string bytes;          // the value as text (numbers printed)
  bool operator==(const Row&) const = default;
};
using Rows = std::map<std::string, Row>;

Rows ReadRows(const fs::path& db) {
  Rows rows;
  sqlite3* handle = nullptr;
  if (sqlite3_open(db.c_str(), &handle) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT key, type, value FROM preferences", -1, &select, nullptr) == SQLITE_OK) {
      while (sqlite3_step(select) == SQLITE_ROW) {
        Row row{reinterpret_cast<const char*>(sqlite3_column_text(select, 1)), sqlite3_column_type(select, 2), {}};
        // Numbers as SQLite prints them, which is how a backup keeps them.
        const void* bytes = row.storage == SQLITE_BLOB ? sqlite3_column_blob(select, 2)
                                                       : static_cast<const void*>(sqlite3_column_text(select, 2));
        if (bytes) row.bytes.assign(static_cast<const char*>(bytes), sqlite3_column_bytes(select, 2));
        rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] = row;
      }
      sqlite3_finalize(select);
    }
  }
  sqlite3_close(handle);
  return rows;
}

void WriteRow(const fs::path& db, const std::string& key, const Row& row) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
  sqlite3_stmt* update = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(handle, "UPDATE preferences SET type = ?1, value = ?2 WHERE key = ?3", -1, &update,
                               nullptr),
            SQLITE_OK);
  sqlite3_bind_text(update, 1, row.type.c_str(), -1, SQLITE_TRANSIENT);
  if (row.storage == SQLITE_INTEGER) sqlite3_bind_int64(update, 2, std::stoll(row.bytes));
  else if (row.storage == SQLITE_FLOAT) sqlite3_bind_double(update, 2, std::stod(row.bytes));
  else if (row.storage == SQLITE_BLOB) sqlite3_bind_blob(update, 2, row.bytes.data(), static_cast<int>(row.bytes.size()), SQLITE_TRANSIENT);
  else sqlite3_bind_text(update, 2, row.bytes.data(), static_cast<int>(row.bytes.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(update, 3, key.c_str(), -1, SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
  sqlite3_finalize(update);
  sqlite3_close(handle);
}

// Every number in a JSON text replaced by `number`; nullopt for a text that is not JSON.
std::optional<std::string> WithNumbers(const std::string& text, const nlohmann::json& number) {
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded()) return std::nullopt;
  std::function<void(nlohmann::json&)> replace = [&](nlohmann::json& node) {
    if (node.is_number()) node = number;
    if (node.is_structured())
      for (nlohmann::json& child : node) replace(child);
  };
  replace(document);
  return document.dump();
}

// The damaged versions of one stored row, by name.
std::vector<std::pair<std::string, Row>> Damages(const Row& original) {
  const std::string& text = original.bytes;
  std::vector<std::pair<std::string, Row>> damages{
      {"garbage", {"string", SQLITE_TEXT, "\x01\xff{{not json"}},
      {"empty", {"string", SQLITE_TEXT, ""}},
      {"array", {"string", SQLITE_TEXT, R"([[1],{"a":"b"},null,true])"}},
      {"json text", {"string", SQLITE_TEXT, R"("just a text")"}},
      {"bare number", {"string", SQLITE_INTEGER, "42"}},
      {"int beyond 32 bits", {"int", SQLITE_INTEGER, "9223372036854775807"}},
      {"huge float", {"float", SQLITE_FLOAT, "1e300"}},
      {"blob", {original.type, SQLITE_BLOB, text + std::string("\0\x80", 2)}},
  };
  if (original.storage == SQLITE_TEXT && text.size() > 1)
    damages.push_back({"truncated", {"string", SQLITE_TEXT, text.substr(0, text.size() / 3)}});
  if (original.storage == SQLITE_TEXT) {
    for (auto [name, number] : {std::pair<const char*, nlohmann::json>{"huge numbers", 1e300},
                                {"2^63", 9223372036854775807LL},
                                {"negative numbers", -500}})
      if (std::optional<std::string> changed = WithNumbers(text, number); changed && *changed != text)
        damages.push_back({name, {"string", SQLITE_TEXT, *changed}});
  }
  return damages;
}

// A number the main view shows: a whole number of at least 0.
bool IsCount(const std::optional<std::string>& text) {
  return text && !text->empty() && text->find_first_not_of("0123456789") == std::string::npos;
}

class DamagedDataProgramTest : public GameProgramTest {
 protected:
  // The game run in its own folder (several at once), as Game() does in `dir`.
  // A game that hangs is stopped (status 124) rather than the suite.
  ProgramRun RunIn(const fs::path& folder, const std::string& arguments) {
    fs::create_directories(folder);
    return Run("timeout 60 " + game.string() + " --headless --data-dir " + (folder / "data").string() +
                   " --screenshot-dir " + (folder / "shots").string() + " " + arguments,
               folder / "stderr.txt");
  }

  // Runs `count` jobs kJobs at a time; a job reports its failure as text.
  static std::vector<std::string> InParallel(size_t count, const std::function<std::string(size_t)>& job) {
    std::vector<std::string> failures(count);
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int j = 0; j < kJobs; ++j)
      workers.emplace_back([&] {
        for (size_t i = next++; i < count; i = next++) failures[i] = job(i);
      });
    for (std::thread& worker : workers) worker.join();
    std::erase(failures, std::string());
    return failures;
  }

  // The played profile `base` with `key` stored as `row`, booted and played
  // by `script` in `folder`. "" when the game played on; then `damaged` is the
  // row as the store kept it and `after` every row the run left.
  std::string PlayDamaged(const fs::path& folder, const fs::path& base, const fs::path& script,
                          const std::string& key, const Row& row, Row& damaged, Rows& after) {
    fs::create_directories(folder);
    fs::copy(base, folder / "data", fs::copy_options::recursive);
    WriteRow(folder / "data" / "preferences.db", key, row);
    damaged = ReadRows(folder / "data" / "preferences.db")[key];
    ProgramRun run = RunIn(folder, kLater + std::string("--script ") + script.string());
    if (run.status != 0) return "exit " + std::to_string(run.status) + "\n" + run.out;
    if (!IsCount(run.Reading("text", "**/UIMainView/**/lblGold")) ||
        !IsCount(run.Reading("text", "**/UIMainView/**/lblPower")))
      return "the main view shows\n" + run.out;
    // A profile whose power was lost (a damaged one starts with none) is offered power instead.
    const bool plays = run.Reading("visible", "**/UIBattleView") == "true" ||
                       (run.Reading("text", "**/UIMainView/**/lblPower") == "0" &&
                        run.Reading("visible", "**/UIAddPowerView") == "true");
    if (!plays || run.Reading("visible", "Canvas/UIRoot/UILoadingView") != "false")
      return "the game does not play on\n" + run.out;
    after = ReadRows(folder / "data" / "preferences.db");
    return {};
  }

  // The damaged row is kept byte for byte under a backup key of `key`.
  static bool KeptAside(const Rows& after, const std::string& key, const Row& damaged) {
    for (const auto& [name, row] : after)
      if (name.rfind(key + ".corrupt", 0) == 0 && row.bytes == damaged.bytes) return true;
    return false;
  }

  // A fresh profile's script made to play on a profile that has played
  // before: its welcome (the sign-in, the whole guide) becomes whatever greets.
  fs::path OnAnyProfile(const std::string& name) {
    std::ifstream in(Script(name));
    nlohmann::json script = nlohmann::json::parse(in);
    std::string greeting = kPastAnyGreeting;
    greeting.erase(greeting.find_last_of(','));
    const nlohmann::json any = nlohmann::json::parse("[" + greeting + "]");
    for (size_t i = 0; i < script.size(); ++i)
      if (script[i].value("until", "") == "**/UISevenDayView/**/btnClose") {
        script.erase(script.begin() + i, script.begin() + i + 10);  // the welcome of kPastTheWelcome
        script.insert(script.begin() + i, any.begin(), any.end());
        script.insert(script.begin() + i,
                      nlohmann::json{{"until", "Canvas/UIRoot/UIMainView"}, {"visible", true}, {"timeout", 20}});
        break;
      }
    const fs::path path = dir / (name + "_any_profile.json");
    std::ofstream(path) << script.dump();
    return path;
  }

  // A profile that has played a story chapter, a search game, a versus match
  // and a shop purchase: every key the game stores.
  fs::path PlayedProfile() {
    const fs::path base = dir / "base";
    for (const char* script : {"story_chapter", "versus_defeat", "shop_gold", "search_won"}) {
      ProgramRun run = RunIn(base, kPlayed + std::string("--script ") + OnAnyProfile(script).string());
      EXPECT_EQ(run.status, 0) << script << "\n" << run.log;
    }
    // Three hours later the power spent is back; the damaged boots start here.
    EXPECT_EQ(RunIn(base, kLater + std::string("--seconds 1")).status, 0);
    return base / "data";
  }

  // Boots to the main view, opens the shop and the ranking, then replays the
  // first chapter's opening into its find level (or, without power, is
  // offered some).
  fs::path PlayScript() {
    return WriteScript(R"([
      {"until": "Canvas/UIRoot/UIMainView", "visible": true, "timeout": 20},)" + kPastAnyGreeting + R"(
      {"text": "**/UIMainView/**/lblGold"}, {"text": "**/UIMainView/**/lblPower"},
      {"tap": "**/GroupTab/togShop"}, {"wait": 2},
      {"tap": "**/UIMainView/**/togPVP"}, {"wait": 2}, {"visible": "**/UIRankView"},
      {"tap": "**/UIMainView/**/togStory"}, {"wait": 1},
      {"tap": "**/UIMainStoryView/**/btnStart"}, {"wait": 1},
      {"tap": "**/UIChapterTrueView/**/btnYes"}, {"wait": 5},
      {"tap": "**/UIOperaView/**/btnSkip"}, {"wait": 6},
      {"visible": "**/UIBattleView"}, {"visible": "**/UIAddPowerView"},
      {"visible": "Canvas/UIRoot/UILoadingView"},
      {"pause": true}, {"quit": true}])");
  }
};

TEST_F(DamagedDataProgramTest, EveryStoredKeyDamagedInEveryWayIsKeptAsideAndTheGamePlaysOn) {
  const fs::path base = PlayedProfile();
  const Rows rows = ReadRows(base / "preferences.db");
  ASSERT_GE(rows.size(), 8u) << "the played profile stores every document";
  const fs::path script = PlayScript();

  struct Trial {
    std::string key, damage;
    Row row;
  };
  std::vector<Trial> trials;
  for (const auto& [key, row] : rows)
    for (auto& [damage, damaged] : Damages(row)) trials.push_back({key, damage, damaged});

  std::vector<std::string> failures = InParallel(trials.size(), [&](size_t i) -> std::string {
    const Trial& trial = trials[i];
    const fs::path folder = dir / ("trial" + std::to_string(i));
    Row damaged;
    Rows after;
    const std::string name = trial.key + " as " + trial.damage + ": ";
    if (std::string failure = PlayDamaged(folder, base, script, trial.key, trial.row, damaged, after); !failure.empty())
      return name + failure;
    auto kept = after.find(trial.key);
    // Read as written (then perhaps changed by play, as a negative count or
    // an old season is), nothing to keep, or a key the game never reads.
    if ((kept != after.end() && kept->second == damaged) || trial.damage == "negative numbers" ||
        damaged.bytes.empty() || trial.key == kWrittenOnly || KeptAside(after, trial.key, damaged)) {
      fs::remove_all(folder);
      return {};
    }
    return name + "replaced without a backup under " + trial.key + ".corrupt";
  });
  std::cout << trials.size() << " damaged keys played, " << failures.size() << " failed\n";
  for (const std::string& failure : failures) ADD_FAILURE() << failure;
}

// Every number of a JSON document, by its path ("dicPlayerPackge/1"), in document order.
void Numbers(const nlohmann::json& node, const std::string& path, std::vector<std::string>& out) {
  if (node.is_number()) out.push_back(path);
  if (node.is_object())
    for (auto it = node.begin(); it != node.end(); ++it) Numbers(*it, path + "/" + it.key(), out);
  if (node.is_array())
    for (size_t i = 0; i < node.size(); ++i) Numbers(node[i], path + "/" + std::to_string(i), out);
}

// Counts that grow with play and stop at the top of the int range: 2^31 - 1
// is a value the game itself can write there.
bool SaturatingCount(const std::string& key, const std::string& path) {
  return key == "PlayerInfoDataJson" &&
         (path.starts_with("/dicPlayerPackge/") || path == "/WinCount" || path == "/BestScore" ||
          path == "/CumulativeScore");
}

// Before, null and {} were taken as empty documents and written over without
// a backup, and values no play writes were taken as they stood: a versus
// cool-down of 2^31 seconds, a sign-in count at its maximum, an offline time
// in 1900. Each stored key as null, as {}, and with each of its numbers in
// turn out of range (and each stored time in 1900 and 2999): the game plays on,
// and what it did not take as stored is kept under "<key>.corrupt".
TEST_F(DamagedDataProgramTest, EveryStoredKeyAsNullEmptyOrOutOfRangeIsKeptAsideAndTheGamePlaysOn) {
  const fs::path base = PlayedProfile();
  const Rows rows = ReadRows(base / "preferences.db");
  ASSERT_GE(rows.size(), 8u) << "the played profile stores every document";
  const fs::path script = PlayScript();

  struct Trial {
    std::string key, damage;
    Row row;
    bool mayStand = false;  // a value the game can write itself
  };
  std::vector<Trial> trials;
  for (const auto& [key, row] : rows) {
    if (key == kWrittenOnly) continue;
    if (row.storage == SQLITE_INTEGER) {
      for (const char* number : {"-7", "2147483647"}) trials.push_back({key, number, {row.type, SQLITE_INTEGER, number}});
      continue;
    }
    if (row.storage != SQLITE_TEXT) continue;
    const nlohmann::json document = nlohmann::json::parse(row.bytes, nullptr, false);
    if (!document.is_object()) {
      // A stored time: the same time in 1900 and in 2999.
      if (row.bytes.size() > 4 && row.bytes.substr(0, 2) == "20")
        for (const char* year : {"1900", "2999"})
          trials.push_back({key, std::string("the year ") + year, {row.type, SQLITE_TEXT, year + row.bytes.substr(4)}});
      continue;
    }
    trials.push_back({key, "null", {"string", SQLITE_TEXT, "null"}});
    trials.push_back({key, "{}", {"string", SQLITE_TEXT, "{}"}});
    std::vector<std::string> paths;
    Numbers(document, "", paths);
    for (const std::string& path : paths)
      for (const long long number : {-1LL, 2147483647LL}) {
        nlohmann::json changed = document;
        changed[nlohmann::json::json_pointer(path)] = number;
        if (changed == document) continue;  // the value it holds already
        trials.push_back({key, path + " = " + std::to_string(number), {"string", SQLITE_TEXT, changed.dump()},
                          number == 2147483647LL && SaturatingCount(key, path)});
      }
  }
  ASSERT_GE(trials.size(), 40u);

  std::vector<std::string> failures = InParallel(trials.size(), [&](size_t i) -> std::string {
    const Trial& trial = trials[i];
    const fs::path folder = dir / ("range" + std::to_string(i));
    Row damaged;
    Rows after;
    const std::string name = trial.key + " as " + trial.damage + ": ";
    if (std::string failure = PlayDamaged(folder, base, script, trial.key, trial.row, damaged, after); !failure.empty())
      return name + failure;
    if (!KeptAside(after, trial.key, damaged) && !trial.mayStand)
      return name + "taken as stored, without a backup under " + trial.key + ".corrupt";
    fs::remove_all(folder);
    return {};
  });
  std::cout << trials.size() << " null, empty and out-of-range values played, " << failures.size() << " failed\n";
  for (const std::string& failure : failures) ADD_FAILURE() << failure;
}

// What a fresh game does on damaged game data: either it boots to the main
// view and plays the first find level, or it shows why it cannot and exits 3,
// or (a table naming a level it does not have) it boots and says so at the
// level's start, and the box's button goes back to the main view.
const std::string kFreshPlay = R"([
  {"wait": 2.5},)" + kPastAnyGreeting + R"(
  {"visible": "Canvas/UIRoot/UIMainView"}, {"visible": "Canvas/UIRoot/UILoadingView"},
  {"text": "**/PopupBoxYesUI/Panel/lblInfo"},
  {"tap": "**/UIMainStoryView/**/btnStart"}, {"wait": 5},
  {"tap": "**/UIOperaView/**/btnSkip"}, {"wait": 6},
  {"visible": "**/UIBattleView"}, {"text": "**/PopupBoxYesUI/**/lblInfo"},
  {"tap": "**/LevelItem_1101/**/btnClick", "all": true}, {"wait": 5},
  {"tap": "**/PopupBoxYesUI/Panel/btnYes"}, {"frames": 30},
  {"visible": "**/UIMainView/**/UIMainStoryView"},
  {"quit": true}])";

constexpr const char* kDamagedData = "游戏数据已损坏，请重新安装";

struct Outcome {
  int played = 0, refused = 0, levelRefused = 0;
  std::string failure;  // empty: one of the three
};

Outcome Judge(const ProgramRun& run) {
  Outcome outcome;
  if (run.status == 3 && run.Reading("text", "**/PopupBoxYesUI/Panel/lblInfo") == kDamagedData) {
    outcome.refused = 1;
  } else if (run.status == 0 && run.Reading("visible", "**/UIBattleView") != "true" &&
             run.Reading("text", "**/PopupBoxYesUI/**/lblInfo") == kDamagedData) {
    outcome.levelRefused = 1;
    if (run.Reading("visible", "**/UIMainView/**/UIMainStoryView") != "true")
      outcome.failure = "the level's damaged-data box did not go back to the main view";
  } else if (run.status == 0 && run.Reading("visible", "Canvas/UIRoot/UIMainView") == "true" &&
             run.Reading("visible", "Canvas/UIRoot/UILoadingView") == "false") {
    outcome.played = run.Reading("visible", "**/UIBattleView") == "true" ? 1 : 0;
    if (!outcome.played) outcome.failure = "booted but the first find level did not open";
  } else {
    outcome.failure = "exit " + std::to_string(run.status) + " without the main view or the box";
  }
  if (!outcome.failure.empty()) outcome.failure += "\n" + run.out + run.log.substr(run.log.size() > 3000 ? run.log.size() - 3000 : 0);
  return outcome;
}

// Every table file truncated, emptied and bit-flipped. Each trial has an
// asset tree of its own: hard links to the build's, one table a new file.
TEST_F(DamagedDataProgramTest, EveryTableFileDamagedBootsAndPlaysOrSaysWhyItCannot) {
  const fs::path assets = fs::path(std::getenv("GAME_BINARY_DIR")) / "assets";
  const fs::path tablesRel = "Assets/ResourcesTemp/Pack/ExcelData";
  const char* offsetsSetting = std::getenv("DAMAGE_SWEEP_OFFSETS");
  const int flips = offsetsSetting ? std::max(1, std::atoi(offsetsSetting)) : 6;

  struct Trial {
    std::string table, damage;
    std::string bytes;
  };
  std::vector<Trial> trials;
  std::mt19937 random(24);
  for (const auto& entry : fs::directory_iterator(assets / tablesRel)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const std::string name = entry.path().filename().string();
    ASSERT_GT(bytes.size(), 4u) << name;
    trials.push_back({name, "emptied", ""});
    for (size_t cut : {bytes.size() / 3, bytes.size() * 2 / 3, bytes.size() - 1})
      trials.push_back({name, "cut to " + std::to_string(cut), bytes.substr(0, cut)});
    std::uniform_int_distribution<size_t> offset(0, bytes.size() - 1);
    for (int i = 0; i < flips; ++i) {
      const size_t at = i == 0 ? 0 : offset(random);
      const int bit = static_cast<int>(random() % 8);
      std::string flipped = bytes;
      flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
      trials.push_back({name, "bit " + std::to_string(bit) + " of byte " + std::to_string(at), flipped});
    }
  }

  std::atomic<int> played{0}, refused{0}, levelRefused{0};
  const fs::path script = WriteScript(kFreshPlay);
  std::vector<std::string> failures = InParallel(trials.size(), [&](size_t i) -> std::string {
    const Trial& trial = trials[i];
    const fs::path folder = dir / ("table" + std::to_string(i));
    const fs::path tree = folder / "assets";
    fs::create_directories(folder);
    fs::copy(assets, tree, fs::copy_options::recursive | fs::copy_options::create_hard_links);
    fs::remove(tree / tablesRel / trial.table);  // a new file: the build's stays whole
    std::ofstream(tree / tablesRel / trial.table, std::ios::binary | std::ios::trunc) << trial.bytes;

    Outcome outcome = Judge(RunIn(folder, "--assets " + tree.string() + " --script " + script.string()));
    played += outcome.played;
    refused += outcome.refused;
    levelRefused += outcome.levelRefused;
    if (!outcome.failure.empty()) return trial.table + " " + trial.damage + ": " + outcome.failure;
    fs::remove_all(folder);
    return {};
  });
  std::cout << trials.size() << " damaged tables: " << played << " played, " << refused
            << " refused with the box, " << levelRefused << " refused at the level's start, " << failures.size()
            << " failed\n";
  for (const std::string& failure : failures) ADD_FAILURE() << failure;
}

// One flipped bit makes the first case's first level 77, which no table has.
// Before, the level's start left a black screen for ever; the level's start
// refuses it too, but the tables' own rules, checked at boot as the content
// lint checks the sheets, find it first: the box says so and the game exits 3.
TEST_F(DamagedDataProgramTest, ALevelTheTablesDoNotHaveIsRefusedAtBootByTheTablesRules) {
  const fs::path assets = fs::path(std::getenv("GAME_BINARY_DIR")) / "assets";
  const fs::path table = fs::path("Assets/ResourcesTemp/Pack/ExcelData") / "ChapterGame_Item.bytes";
  const fs::path tree = dir / "assets";
  fs::copy(assets, tree, fs::copy_options::recursive | fs::copy_options::create_hard_links);
  std::string bytes;
  {
    std::ifstream in(tree / table, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(bytes.size(), 100u);
  bytes[100] = static_cast<char>(bytes[100] ^ (1 << 2));
  fs::remove(tree / table);
  std::ofstream(tree / table, std::ios::binary) << bytes;

  ProgramRun run = RunIn(dir, "--assets " + tree.string() + " --script " + WriteScript(kFreshPlay).string());
  Outcome outcome = Judge(run);
  EXPECT_EQ(outcome.refused, 1) << outcome.failure << run.out;
  EXPECT_EQ(outcome.failure, "");
  EXPECT_NE(run.log.find("77 has no Level_Item row"), std::string::npos) << run.log;
}

TEST_F(DamagedDataProgramTest, ADamagedSettingsFileBootsAndPlays) {
  const std::vector<std::pair<std::string, std::string>> files{
      {"garbage", "\x01\xff{{ not json"},
      {"empty", ""},
      {"cut short", R"({"timeServiceAddress": "", "rewardedVideoSec)"},
      {"an array", "[1, 2, 3]"},
      {"a number", "42"},
      {"wrong types", R"({"timeServiceAddress": 7, "rewardedVideosAvailable": "yes", "usageStatsKey": [1]})"},
      {"huge numbers", R"({"rewardedVideoSeconds": 1e300, "rewardedVideoLoadingSeconds": 1e300})"},
      {"negative numbers", R"({"rewardedVideoSeconds": -5, "rewardedVideoLoadingSeconds": -1})"},
      {"a long address", R"({"timeServiceAddress": ")" + std::string(1 << 20, 'a') + R"("})"},
  };
  const fs::path script = WriteScript(kFreshPlay);
  std::vector<std::string> failures = InParallel(files.size(), [&](size_t i) -> std::string {
    const fs::path folder = dir / ("settings" + std::to_string(i));
    fs::create_directories(folder);
    std::ofstream(folder / "settings.json", std::ios::binary) << files[i].second;
    ProgramRun run = RunIn(folder, "--settings " + (folder / "settings.json").string() + " --script " +
                                       script.string());
    Outcome outcome = Judge(run);
    if (outcome.failure.empty() && outcome.played) return {};
    return files[i].first + ": " + (outcome.failure.empty() ? "refused" : outcome.failure);
  });
  for (const std::string& failure : failures) ADD_FAILURE() << failure;
}

}  // namespace
}  // namespace e2e

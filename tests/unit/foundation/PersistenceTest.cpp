/*
 * Checks how stored values and controllers survive a restart, down to the text left in the
 * preference store. The prefs tests write a key and read it back as various types; the others
 * store a document, build a ControllerManager over the fixture's catalog and look at the
 * controller it restored. Building the manager does the constructing and reading, so the document
 * must be stored and the log capture opened before it. Text that cannot be used whole is expected
 * under the key plus ".corrupt", while the controller goes on from its constructor's values.
 */
#include "SpineFixture.h"

#include "foundation/ControllerManager.h"
#include "foundation/PlayerPrefsTools.h"
#include "platform/json/JsonMembers.h"

#include <tsl/ordered_map.h>

#include <functional>
#include <vector>

namespace {

// Shaped like the story controller: a map the constructor fills and a list.
class StoryLike : public ControllerBase {
 public:
  // The name is also the preference key the document is stored under.
  static constexpr SaveControllerAttribute SaveMark{"StoryController"};
  StoryLike() {
    ++constructed;
    // Key 1 is seeded so a test can tell a kept constructor entry from one the document replaced.
    dicStory[1] = 0;
  }
  tsl::ordered_map<int, int> dicStory;
  // Starts non-empty because restoring a list appends: a stored [7] gives {100, 7}, not {7}.
  std::vector<int> listComplateStory{100};
  // Left out of GAME_JSON_MEMBERS, so it is absent from the saved text and stays 5 after a
  // restore.
  int notSaved = 5;
  // Static, so it counts across registries; a test sets it back to 0 before building a registry
  // whose constructions it counts.
  static inline int constructed = 0;
  GAME_JSON_MEMBERS(StoryLike, dicStory, listComplateStory)
};

class PowerLike : public ControllerBase {
 public:
  static constexpr SaveControllerAttribute SaveMark{"PowerAddController"};
  PowerLike() { ++constructed; }
  int powerAddTime = 0;
  static inline int constructed = 0;
  GAME_JSON_MEMBERS(PowerLike, powerAddTime)
};

// Registered but without a SaveMark: the registry builds it, yet does not count it among the save
// types.
class BattleLike : public ControllerBase {};
// Not put in the catalog, so asking the registry for it gives null.
class Unregistered : public ControllerBase {};

class PersistenceTest : public SpineFixture {
 protected:
  void SetUp() override {
    SpineFixture::SetUp();
    // The counters are static and would otherwise carry over from the test that ran before.
    StoryLike::constructed = 0;
    PowerLike::constructed = 0;
    catalog.Register<BattleLike>();
    catalog.Register<StoryLike>();
    catalog.Register<PowerLike>();
  }
  ControllerCatalog catalog;
};

TEST_F(PersistenceTest, PrefsToolsReadingRules) {
  PlayerPrefsTools::SetData("flag", 2);
  PlayerPrefsTools::SetData("on", true);
  PlayerPrefsTools::SetData("ratio", 0.1);
  PlayerPrefsTools::SetData("text", "abc");
  // The stored 2 wins over the default true and reads as false, so a present value is not replaced
  // by the default.
  EXPECT_FALSE(PlayerPrefsTools::GetData("flag", true)) << "only the int 1 is true";
  EXPECT_TRUE(PlayerPrefsTools::GetData("on", false));
  // A bool is stored as an int, which is why GetInt can read it.
  EXPECT_EQ(Prefs().GetInt("on", -1), 1);
  EXPECT_TRUE(PlayerPrefsTools::GetData("missing", true));
  EXPECT_DOUBLE_EQ(PlayerPrefsTools::GetData("ratio", 5.0), 0.1);
  EXPECT_DOUBLE_EQ(PlayerPrefsTools::GetData("text", 5.0), 0.0) << "unreadable text is 0, not the default";
  EXPECT_DOUBLE_EQ(PlayerPrefsTools::GetData("missing", 5.0), 5.0);
  EXPECT_EQ(PlayerPrefsTools::GetData("missing", "def"), "def");
  EXPECT_EQ(PlayerPrefsTools::GetData("flag", 9), 2);
}

// A value read as another type than it holds answers the default; before, the
// next save point wrote the default over it and the value was gone.
TEST_F(PersistenceTest, PrefsToolsKeepAsideAValueOfAnotherTypeThanTheOneRead) {
  struct Case {
    const char* name;
    std::function<void()> read;
    std::string kept;
  };
  const Case cases[] = {
      {"a text read as an int", [] { EXPECT_EQ(PlayerPrefsTools::GetData("k", -1), -1); }, "abc"},
      {"a text read as a float", [] { EXPECT_EQ(PlayerPrefsTools::GetData("k", 2.5f), 2.5f); }, "abc"},
      {"a text read as a double", [] { EXPECT_EQ(PlayerPrefsTools::GetData("k", 2.5), 0.0); }, "abc"},
      {"an int read as a text", [] { EXPECT_EQ(PlayerPrefsTools::GetData("k", "def"), "def"); }, "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears both "k" and the "k.corrupt" of the case before; a leftover backup could pass for
    // this case's own.
    Prefs().DeleteAll();
    // The expected backup also picks what to store: "7" stands for the int 7, anything else for
    // the text.
    if (c.kept == "7") PlayerPrefsTools::SetData("k", 7);
    else PlayerPrefsTools::SetData("k", "abc");
    platform::LogCapture log;
    c.read();
    EXPECT_EQ(Prefs().GetString("k.corrupt", ""), c.kept);
    // The read moves the value rather than copying it, so a second read would find no key and take
    // the default.
    EXPECT_FALSE(Prefs().HasKey("k")) << "read once, then missing";
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "k.corrupt"));
  }
}

TEST_F(PersistenceTest, FreshInstallBuildsFromConstructorsAndSavesEveryDocument) {
  ControllerManager registry(catalog);
  // Both are already built before any GetController call: the registry's constructor does it, not
  // the first request.
  EXPECT_EQ(StoryLike::constructed, 1);
  EXPECT_EQ(PowerLike::constructed, 1);
  ASSERT_NE(registry.GetController<BattleLike>(), nullptr);
  EXPECT_EQ(registry.GetController<Unregistered>(), nullptr);
  EXPECT_EQ(registry.GetController<StoryLike>()->SaveName(), "StoryController");
  // Three controllers are registered, but only StoryLike and PowerLike carry a SaveMark.
  EXPECT_EQ(registry.dicSaveTypes.size(), 2u);

  // GetController hands out the registry's own object, so this change is what SaveAllData writes.
  registry.GetController<PowerLike>()->powerAddTime = 42;
  registry.SaveAllData();
  // The int key 1 becomes the JSON name "1", and the members follow their order in
  // GAME_JSON_MEMBERS.
  EXPECT_EQ(Prefs().GetString("StoryController", ""), R"({"dicStory":{"1":0},"listComplateStory":[100]})");
  EXPECT_EQ(Prefs().GetString("PowerAddController", ""), R"({"powerAddTime":42})");
}

TEST_F(PersistenceTest, RestoredDocumentFillsOverTheConstructor) {
  struct Case {
    const char* stored;
    int chapterOne;
    std::vector<int> list;
  };
  const Case cases[] = {
      {R"({"dicStory":{"2":3},"listComplateStory":[7]})", 0, {100, 7}},  // key 1 kept from the constructor
      {R"({"dicStory":{"1":4}})", 4, {100}},                             // key 1 replaced
      {R"({"unknown":1})", 0, {100}},
  };
  for (const Case& c : cases) {
    Prefs().SetString("StoryController", c.stored);
    StoryLike::constructed = 0;
    ControllerManager registry(catalog);
    auto* story = registry.GetController<StoryLike>();
    // One object per registry: the document is read into the constructed controller, not into a
    // second one. For {"2":3} with [7], key 1 stays 0 and 7 lands behind 100.
    EXPECT_EQ(StoryLike::constructed, 1) << c.stored;
    EXPECT_EQ(story->dicStory.at(1), c.chapterOne) << c.stored;
    EXPECT_EQ(story->listComplateStory, c.list) << c.stored;
    EXPECT_EQ(story->notSaved, 5);
  }
}

TEST_F(PersistenceTest, DamagedDocumentIsKeptAsideAndTheControllerStartsAfresh) {
  // Kept byte for byte, whatever is wrong with it.
  const char* cases[] = {
      "{\"dicStory\": {\"1\": 4",  // not JSON
      "[1, 2]",                    // JSON, but not an object
  };
  for (const char* stored : cases) {
    const char* kept = stored;
    Prefs().SetString("StoryController", stored);
    // The backup of the case before must go, or it could satisfy the check below.
    Prefs().DeleteKey("StoryController.corrupt");
    platform::LogCapture log;
    StoryLike::constructed = 0;
    ControllerManager registry(catalog);
    // A refused document does not cost a second construction.
    EXPECT_EQ(StoryLike::constructed, 1) << stored;
    EXPECT_EQ(registry.GetController<StoryLike>()->dicStory.at(1), 0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "StoryController")) << stored;
    EXPECT_EQ(Prefs().GetString("StoryController.corrupt", ""), kept);
    // The next save point writes a good document; the damaged one stays aside.
    registry.SaveAllData();
    EXPECT_EQ(Prefs().GetString("StoryController", ""), R"({"dicStory":{"1":0},"listComplateStory":[100]})");
  }
}

TEST_F(PersistenceTest, ADocumentThatLosesAValueIsKeptAsideAndTheRestReads) {
  struct Case {
    const char* name;
    std::function<void(platform::PreferenceStore&)> store;
    // The backup is always text: the int 42 is expected back as "42".
    const char* kept;
    std::vector<int> list;
  };
  const Case cases[] = {
      {"a text for a number",
       [](platform::PreferenceStore& p) {
         p.SetString("StoryController", R"({"dicStory":{"1":"x"},"listComplateStory":[7]})");
       },
       R"({"dicStory":{"1":"x"},"listComplateStory":[7]})",
       {100, 7}},
      {"2^63 in a list",
       [](platform::PreferenceStore& p) {
         p.SetString("StoryController", R"({"listComplateStory":[9223372036854775808]})");
       },
       R"({"listComplateStory":[9223372036854775808]})",
       {100}},
      {"a number instead of a document",
       [](platform::PreferenceStore& p) { p.SetInt("StoryController", 42); },
       "42",
       {100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs().DeleteKey("StoryController.corrupt");
    c.store(Prefs());
    platform::LogCapture log;
    ControllerManager registry(catalog);
    // Only the value that fails is lost. With "x" for a number the list still reads and gives
    // {100, 7}; 9223372036854775808 is one above the largest signed 64-bit value, so nothing is
    // appended and {100} remains.
    EXPECT_EQ(registry.GetController<StoryLike>()->listComplateStory, c.list);
    EXPECT_EQ(Prefs().GetString("StoryController.corrupt", ""), c.kept);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "StoryController.corrupt"));
  }
}

TEST_F(PersistenceTest, AnEmptyKeyStartsFromTheConstructorWithoutABackup) {
  Prefs().SetString("PowerAddController", "");
  ControllerManager registry(catalog);
  EXPECT_EQ(PowerLike::constructed, 1);
  EXPECT_EQ(registry.GetController<PowerLike>()->powerAddTime, 0);
  // HasKey is asked because GetString with an empty default could not tell a missing backup from
  // an empty one.
  EXPECT_FALSE(Prefs().HasKey("PowerAddController.corrupt"));
}

// Before, null and {} read as an empty document and the next save point wrote
// the defaults over them without a backup (a sign-in stored as null paid its
// claimed days again). They are damaged documents like any other.
TEST_F(PersistenceTest, NullOrADocumentWithoutItsMembersIsKeptAside) {
  for (const char* stored : {"null", "{}", R"({"other":5})"}) {
    SCOPED_TRACE(stored);
    Prefs().SetString("PowerAddController", stored);
    Prefs().DeleteKey("PowerAddController.corrupt");
    PowerLike::constructed = 0;
    platform::LogCapture log;
    ControllerManager registry(catalog);
    EXPECT_EQ(PowerLike::constructed, 1);
    EXPECT_EQ(registry.GetController<PowerLike>()->powerAddTime, 0);
    // {"other":5} is valid JSON but holds no member PowerLike knows, so it is kept aside just as
    // null is. A document with at least one known member is read instead, as the next test shows.
    EXPECT_EQ(Prefs().GetString("PowerAddController.corrupt", ""), stored);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "PowerAddController.corrupt"));
  }
}

// A member missing takes its default, with a warning naming it.
TEST_F(PersistenceTest, ADocumentMissingAMemberReadsTheRestAndWarns) {
  Prefs().SetString("StoryController", R"({"dicStory":{"1":4}})");
  // Opened before the registry, because the warning is logged while the registry is being built.
  platform::LogCapture log;
  ControllerManager registry(catalog);
  EXPECT_EQ(registry.GetController<StoryLike>()->dicStory.at(1), 4);
  EXPECT_EQ(registry.GetController<StoryLike>()->listComplateStory, std::vector<int>{100});
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "lacks listComplateStory"));
}

// A value no play writes goes back to its default: the controller says so
// (MendRestored) and the registry keeps the stored text.
class BoundedPower : public ControllerBase {
 public:
  static constexpr SaveControllerAttribute SaveMark{"BoundedPower"};
  int powerAddTime = 0;
  // Called on the restored values. An empty answer means nothing was changed; a reason makes the
  // registry keep the stored text. The accepted range is 0 to 3599, so 17 stays, while -1 and
  // 2147483647 become 0.
  std::string MendRestored() override {
    if (powerAddTime >= 0 && powerAddTime < 3600) return {};
    powerAddTime = 0;
    return "out of range";
  }
  GAME_JSON_MEMBERS(BoundedPower, powerAddTime)
};

TEST_F(PersistenceTest, AValueOutOfItsRangeTakesItsDefaultAndTheTextIsKept) {
  catalog.Register<BoundedPower>();
  for (const char* stored : {R"({"powerAddTime":2147483647})", R"({"powerAddTime":-1})", R"({"powerAddTime":17})"}) {
    SCOPED_TRACE(stored);
    Prefs().SetString("BoundedPower", stored);
    Prefs().DeleteKey("BoundedPower.corrupt");
    ControllerManager registry(catalog);
    // "17" occurs in the third text only; the digits of 2147483647 do not contain it.
    const bool inRange = std::string(stored).find("17") != std::string::npos;
    EXPECT_EQ(registry.GetController<BoundedPower>()->powerAddTime, inRange ? 17 : 0);
    // In range no backup is written, so the read falls back to its empty default.
    EXPECT_EQ(Prefs().GetString("BoundedPower.corrupt", ""), inRange ? "" : stored);
  }
}

}  // namespace

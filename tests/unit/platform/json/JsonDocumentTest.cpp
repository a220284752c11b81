/*
 * Checks how C++ objects are written to JSON text and filled back from it. A class lists its
 * members with a GAME_JSON_MEMBERS macro; ToJsonText writes the listed ones in that order, and
 * FillFromText changes an object that already exists instead of making a new one. Filling is thus
 * a merge: what the document lacks or gets wrong keeps its value. Failures show as a false return
 * and as a warning in the log, so tests that look at warnings open a LogCapture before they fill.
 */
#include "platform/json/JsonDocument.h"

#include <gtest/gtest.h>
#include <tsl/ordered_map.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Log.h"

namespace platform::json {
namespace {

// Enums travel as their numbers: Difficulty is written as 2, and a name such as "Normal" does not
// read.
enum class Grade { Normal = 1, Difficulty = 2 };

struct Inner {
  int Level = 0;
  std::string Tag;
  bool operator==(const Inner&) const = default;
  GAME_JSON_MEMBERS(Inner, Level, Tag)
};

// Members only the class itself may set, as an actor's identity is.
class Identity {
 public:
  Identity() = default;
  Identity(int id, std::string name) : ID(id), Name(std::move(name)) {}
  bool operator==(const Identity&) const = default;

 private:
  // These are private, so the macro has to stand inside the class to reach them.
  int ID = 0;
  std::string Name;
  int sessionOnly = 0;  // not listed, never written
  GAME_JSON_MEMBERS(Identity, ID, Name)
};

// Not listed: serialised through nlohmann's own functions.
struct Plain {
  int a = 0;
  std::string b;
  bool operator==(const Plain&) const = default;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE(Plain, a, b)
};

struct Everything : Identity {
  bool Flag = false;
  int Count = 0;
  long long Big = 0;
  float Ratio = 0;
  double Precise = 0;
  std::string Text;
  Grade grade = Grade::Normal;
  std::vector<int> listIds;
  std::vector<bool> listFlags;
  std::map<int, std::vector<int>> dicLists;
  std::unordered_map<int, int> dicCounts;
  tsl::ordered_map<int, std::string> dicOrdered;
  std::map<std::string, double> dicNamed;
  std::map<Grade, int> dicByGrade;
  Inner inner;
  std::vector<Inner> listInner;
  std::optional<int> maybe;
  std::optional<Inner> maybeInner;
  DateTime When;
  Plain plain;
  // Absent from the list below, so filling leaves it at 7 whatever the written object held.
  int notListed = 7;
  bool operator==(const Everything&) const = default;
  // The order of names here is the order of keys in the text, after those of Identity. A member
  // left out is not saved, and no warning tells of it.
  GAME_JSON_MEMBERS_WITH_BASE(Everything, Identity, Flag, Count, Big, Ratio, Precise, Text, grade, listIds,
                              listFlags, dicLists, dicCounts, dicOrdered, dicNamed, dicByGrade, inner,
                              listInner, maybe, maybeInner, When, plain)
};

Everything FullDocument() {
  Everything e;
  // ID and Name are private to Identity, so the base part is replaced as a whole through its
  // public constructor.
  static_cast<Identity&>(e) = Identity(1001, "侦探");
  e.Flag = true;
  e.Count = -42;
  // A trip through a double would turn the final 3 into a 2, and the comparison after reading
  // would fail.
  e.Big = 9'007'199'254'740'993LL;  // not exact as a double
  e.Ratio = 0.1f;
  e.Precise = 1.0 / 3.0;
  e.Text = "line\n\"quoted\"";
  e.grade = Grade::Difficulty;
  e.listIds = {3, 1, 2};
  e.listFlags = {true, false};
  // 10 is named first, but std::map sorts its int keys, so the text has "2" before "10". Sorting
  // the keys as text would give the opposite.
  e.dicLists = {{10, {1, 2}}, {2, {}}};
  e.dicCounts = {{-5, 1}};
  // 30 goes in before 4, an order that numeric sorting would reverse.
  e.dicOrdered.insert({30, "c"});
  e.dicOrdered.insert({4, "a"});
  e.dicNamed = {{"x", 2.5}};
  e.dicByGrade = {{Grade::Difficulty, 3}};
  e.inner = {4, "in"};
  e.listInner = {{1, "a"}, {2, "b"}};
  // A present zero, which has to stay distinct from null. maybeInner is left empty and covers the
  // null.
  e.maybe = 0;
  // A tick is 100 ns, so this adds 0.1234567 s and the text needs all seven decimals.
  e.When = DateTime(2024, 2, 29, 23, 59, 59, 0, DateTimeKind::Utc).AddTicks(1234567);
  e.plain = {5, "p"};
  e.notListed = 99;
  return e;
}

TEST(JsonDocumentTest, EveryValueKindRoundTrips) {
  Everything written = FullDocument();
  std::string text = ToJsonText(written);
  Everything read;
  LogCapture capture;
  ASSERT_TRUE(FillFromText(read, text)) << text;
  EXPECT_EQ(capture.Count(LogLevel::Warning), 0) << text;
  // The unlisted member is 7 here and 99 in the original. It is made equal first so that the
  // comparison can cover the whole object.
  read.notListed = written.notListed;
  EXPECT_TRUE(read == written) << text;
  EXPECT_EQ(read.When.Kind(), DateTimeKind::Utc);

  // Base members first, listed names only, nulls written, int keys as text in map order.
  EXPECT_EQ(text.rfind(R"({"ID":1001,"Name":"侦探","Flag":true,)", 0), 0u) << text;
  EXPECT_EQ(text.find("notListed"), std::string::npos);
  EXPECT_EQ(text.find("sessionOnly"), std::string::npos);
  // The float is written in its own short form. Widened to double first, it would appear as
  // 0.10000000149011612.
  EXPECT_NE(text.find(R"("Ratio":0.1,)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("grade":2,)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("dicLists":{"2":[],"10":[1,2]})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("dicOrdered":{"30":"c","4":"a"})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("dicByGrade":{"2":3})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("maybeInner":null)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("When":"2024-02-29T23:59:59.1234567Z")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("plain":{"a":5,"b":"p"})"), std::string::npos) << text;

  // A document held in nlohmann's unordered type fills the same way.
  Everything fromPlainJson;
  // This type sorts its keys as text. "30" still precedes "4" that way, so even dicOrdered comes
  // out in the order it was written.
  ASSERT_TRUE(FillFrom(fromPlainJson, nlohmann::json::parse(text)));
  fromPlainJson.notListed = written.notListed;
  EXPECT_TRUE(fromPlainJson == written);
}

// What a controller's constructor made before its document is applied.
struct Restored {
  // The containers and the optional start non-empty, so that keeping, replacing and merging give
  // different results.
  int LastRank = 5;
  std::string Name = "made";
  std::map<int, int> dicStory{{1, 0}, {2, 7}};
  std::vector<int> listComplate{9};
  tsl::ordered_map<int, int> dicOrder{{3, 30}, {1, 10}};
  Inner inner{4, "x"};
  std::optional<int> maybe = 3;
  DateTime When = DateTime(2020, 1, 1);
  Grade grade = Grade::Normal;
  bool operator==(const Restored&) const = default;
  GAME_JSON_MEMBERS(Restored, LastRank, Name, dicStory, listComplate, dicOrder, inner, maybe, When, grade)
};

// A failed value costs itself and not its neighbours, but a list or dictionary is taken whole or
// not at all: one bad element leaves the constructed contents. A key that isn't an integer is
// milder and drops just its own entry.
TEST(JsonDocumentTest, FillingFollowsTheRestoreRule) {
  struct Case {
    const char* name;
    const char* document;
    std::function<void(Restored&)> change;  // from the constructed value to the expected one
    std::vector<const char*> warnings;      // fragments, one per expected warning
  };
  // Warnings name the path to the value, with list indices from 0: in [1, "two", 3] the bad one is
  // listComplate[1]. In the range row, 4294967296 is 2^32, which would wrap to 0 in a 32-bit int.
  // Unknown members such as LastRankToo give no warning.
  const Case cases[] = {
      {"plain values are replaced",
       R"({"LastRank": 9, "Name": "stored", "grade": 2})",
       [](Restored& r) { r.LastRank = 9, r.Name = "stored", r.grade = Grade::Difficulty; },
       {}},
      {"dictionary keeps entries, stored key wins",
       R"({"dicStory": {"2": 8, "5": 1}})",
       [](Restored& r) {
         // 1 is in the object alone, 5 in the document alone, and 2 is in both, where the stored 8
         // replaces 7.
         r.dicStory = {{1, 0}, {2, 8}, {5, 1}};
       },
       {}},
      {"list is appended to",
       R"({"listComplate": [1, 2]})",
       [](Restored& r) {
         // Because of the appending, filling one object twice from the same document would add its
         // elements twice.
         r.listComplate = {9, 1, 2};
       },
       {}},
      {"missing members stay", R"({})", [](Restored&) {}, {}},
      {"unknown members are ignored",
       R"({"Surprise": {"x": 1}, "LastRank": 2})",
       [](Restored& r) { r.LastRank = 2; },
       {}},
      {"null empties an optional", R"({"maybe": null})", [](Restored& r) { r.maybe.reset(); }, {}},
      {"integral float reads as int", R"({"LastRank": 3.0})", [](Restored& r) { r.LastRank = 3; }, {}},
      {"date in the general text form",
       R"({"When": "2024/3/1 9:05:07"})",
       [](Restored& r) { r.When = DateTime(2024, 3, 1, 9, 5, 7); },
       {}},
      {"nested class fills member by member",
       R"({"inner": {"Level": "high", "Tag": "y"}})",
       [](Restored& r) { r.inner.Tag = "y"; },
       {"Restored.inner.Level"}},
      {"wrong types keep the constructed values",
       R"({"LastRank": "high", "Name": 5, "maybe": [1], "When": "2024/2/30", "grade": "Normal",
           "inner": 3, "LastRankToo": 1})",
       [](Restored&) {},
       {"Restored.LastRank:", "Restored.Name:", "Restored.maybe:", "Restored.When:", "Restored.grade:",
        "Restored.inner:"}},
      {"a bad element leaves the whole list alone",
       R"({"listComplate": [1, "two", 3]})",
       [](Restored&) {},
       {"Restored.listComplate[1]"}},
      {"a bad value leaves the whole dictionary alone",
       R"({"dicStory": {"5": 1, "2": "x"}})",
       [](Restored&) {},
       {"Restored.dicStory.2"}},
      {"out of range numbers do not read",
       R"({"LastRank": 3.5, "dicStory": {"1": 1e20}, "maybe": 4294967296})",
       [](Restored&) {},
       {"LastRank", "dicStory", "maybe"}},
      {"keys that are not integers are skipped",
       R"({"dicStory": {"abc": 1, "2": 3, "4x": 5, "": 6, " 7": 7}})",
       [](Restored& r) { r.dicStory[2] = 3; },
       {"\"abc\"", "\"4x\"", "\"\"", "\" 7\""}},
      {"ordered dictionary keeps its order and appends new keys",
       R"({"dicOrder": {"9": 90, "1": 11}})",
       [](Restored& r) {
         // 3 is untouched, 1 changes its value without moving, and 9 goes to the end.
         r.dicOrder = {{3, 30}, {1, 11}, {9, 90}};
       },
       {}},
  };
  for (const Case& c : cases) {
    // change starts from the same constructed state as actual, so a row needs to state just the
    // difference.
    Restored expected;
    c.change(expected);
    Restored actual;
    // A fresh capture per row keeps one row's warnings out of the next one's count.
    LogCapture capture;
    // True only when the document read whole: every warning is a lost value.
    EXPECT_EQ(FillFromText(actual, c.document), c.warnings.empty()) << c.name;
    EXPECT_TRUE(actual == expected) << c.name << "\n got " << ToJsonText(actual) << "\nwant "
                                    << ToJsonText(expected);
    // name is a const char*, so comparing it directly with the literal would compare addresses.
    // The text has to match the row's name exactly, or the check inside doesn't run.
    if (c.name == std::string("ordered dictionary keeps its order and appends new keys")) {
      EXPECT_EQ(ToJson(actual.dicOrder).dump(), R"({"3":30,"1":11,"9":90})");
    }
    // The exact count catches surplus warnings, which the search for fragments below wouldn't
    // notice.
    EXPECT_EQ(capture.Count(LogLevel::Warning), static_cast<int>(c.warnings.size())) << c.name;
    for (const char* fragment : c.warnings) {
      EXPECT_TRUE(capture.Contains(LogLevel::Warning, fragment))
          << c.name << ": no warning with " << fragment;
    }
  }
}

struct Wide {
  float Ratio = 0.5f;
  std::int64_t Big = 1;
  int Small = 2;
  bool operator==(const Wide&) const = default;
  GAME_JSON_MEMBERS(Wide, Ratio, Big, Small)
};

// A number that doesn't fit is refused, not clamped or wrapped, and the member keeps the value it
// had.
TEST(JsonDocumentTest, NumbersBeyondTheirTypeDoNotRead) {
  struct Case {
    const char* document;
    bool whole;
    Wide expected;
  };
  // The first row holds values that still read: 2^63 - 1, -2^31, and a float under the maximum of
  // about 3.4e38. Empty braces for the expected value mean the defaults 0.5, 1 and 2. In the last
  // row Small fails and Ratio is still set, yet the fill counts as not whole.
  const Case cases[] = {
      {R"({"Ratio": 3.0e38, "Big": 9223372036854775807, "Small": -2147483648})",
       true,
       {3.0e38f, INT64_MAX, INT32_MIN}},
      {R"({"Ratio": 1e300})", false, {}},                                 // would come back as infinity
      {R"({"Big": 9223372036854775808})", false, {}},                     // 2^63
      {R"({"Small": 2147483648, "Ratio": 0.25})", false, {0.25f, 1, 2}},  // 2^31; the rest reads
  };
  for (const Case& c : cases) {
    Wide actual;
    LogCapture capture;
    EXPECT_EQ(FillFromText(actual, c.document), c.whole) << c.document;
    EXPECT_TRUE(actual == c.expected) << c.document << " got " << ToJsonText(actual);
  }
}

TEST(JsonDocumentTest, DamagedTextLeavesTheObjectAlone) {
  // null, the empty array and the bare string are valid JSON but not objects, so they are refused
  // for their type. The last text nests 20,000 deep and must be turned down without exhausting the
  // stack.
  const std::string cases[] = {
      "",
      "{",
      R"({"LastRank": })",
      R"({"LastRank": 1} trailing)",
      R"({"LastRank": 1,})",
      "null",
      "[]",
      R"("text")",
      "\xff\xfe",
      std::string(20000, '[') + std::string(20000, ']'),
  };
  for (const std::string& text : cases) {
    Restored restored;
    LogCapture capture;
    EXPECT_FALSE(FillFromText(restored, text)) << text.substr(0, 40);
    EXPECT_TRUE(restored == Restored()) << text.substr(0, 40);
    // One warning stands for the text as a whole, not one per member.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1) << text.substr(0, 40);
  }
  Json parsed;
  std::string error;
  // TryParse reports a syntax error through its return value and the message instead of throwing.
  EXPECT_FALSE(TryParse("{\"a\":", parsed, error));
  EXPECT_FALSE(error.empty());
}

// A controller base that persists nothing of its own, and a controller on it.
struct SavedBase {
  std::string saveName = "PowerAddController";
  // The empty list still makes the type serialisable, as {}, and lets a derived class name it as
  // its base.
  GAME_JSON_MEMBERS(SavedBase)
};
struct SavedController : SavedBase {
  int powerAddTime = 0;
  GAME_JSON_MEMBERS_WITH_BASE(SavedController, SavedBase, powerAddTime)
};

TEST(JsonDocumentTest, EmptyBaseListWritesOnlyTheDerivedMembers) {
  SavedController controller;
  controller.powerAddTime = 1790;
  EXPECT_EQ(ToJsonText(controller), R"({"powerAddTime":1790})");
  EXPECT_EQ(ToJsonText(SavedBase()), "{}");
  SavedController restored;
  // Neither the default nor the document's value, so a reset and an overwrite would both show.
  restored.saveName = "kept";
  // An unknown member is no lost value, so the fill still counts as whole.
  ASSERT_TRUE(FillFromText(restored, R"({"powerAddTime": 400, "saveName": "ignored"})"));
  EXPECT_EQ(restored.powerAddTime, 400);
  EXPECT_EQ(restored.saveName, "kept");
}

TEST(JsonDocumentTest, PlainTypesAndTopLevelContainers) {
  // Classes outside the listed mode go through nlohmann; a wrong shape is logged, not thrown.
  Plain plain{1, "kept"};
  LogCapture capture;
  // "b" could be read, but it doesn't arrive either: this path applies all or nothing, where a
  // listed class would have taken "b" and warned about "a".
  EXPECT_FALSE(FillFromText(plain, R"({"a": "x", "b": "y"})"));
  EXPECT_TRUE(plain == (Plain{1, "kept"}));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1);

  tsl::ordered_map<int, std::vector<int>> order;
  ASSERT_TRUE(FillFromText(order, R"({"10": [1], "2": [], "33": [3, 3]})"));
  std::vector<int> keys;
  for (const auto& [key, value] : order) keys.push_back(key);
  // Document order survives the conversion to int keys; numeric order would start with 2.
  EXPECT_EQ(keys, (std::vector<int>{10, 2, 33}));
  EXPECT_EQ(ToJsonText(order), R"({"10":[1],"2":[],"33":[3,3]})");

  // Invalid UTF-8 inside a string is written replaced, never thrown.
  std::string broken = ToJsonText(std::string("a\xff"));
  // EF BF BD is U+FFFD, the replacement character, in UTF-8. It takes the place of the lone FF
  // byte.
  EXPECT_EQ(broken, "\"a\xEF\xBF\xBD\"");
}

}  // namespace
}  // namespace platform::json

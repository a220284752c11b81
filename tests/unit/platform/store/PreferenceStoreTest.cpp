// Behaviour every PreferenceStore shares, run against both implementations.
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace platform {
namespace {

struct StoreKind {
  // Becomes the suffix of the generated test names, so it has to be unique among the kinds and
  // made of letters and digits.
  std::string name;
  // Takes the test's directory so that a store with a file can put it there; the memory kind
  // ignores the argument.
  std::function<std::unique_ptr<PreferenceStore>(const TempDir&)> make;
};

class PreferenceStoreTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  // Declared before the store because the store's initialiser passes it to the factory. Members
  // are destroyed in reverse, so the store closes its file before the directory is removed.
  TempDir dir_;
  std::unique_ptr<PreferenceStore> store_ = GetParam().make(dir_);
};

TEST_P(PreferenceStoreTest, ReadsAnswerTheStoredTypeOnlyAndDefaultOtherwise) {
  PreferenceStore& store = *store_;
  store.SetString("text", "5");
  store.SetInt("int", 7);
  store.SetFloat("float", 1.5f);
  store.SetString("retyped", "old");
  store.SetInt("retyped", 3);

  // One key with the answer expected from each typed getter. A column that equals the fallback
  // ("def", -1 or -1.0f) means that getter must not hand out the stored value: "int" holds 7, yet
  // GetString gives "def".
  struct Case {
    const char* key;
    bool has;
    std::string asString;
    int asInt;
    float asFloat;
  };
  const Case cases[] = {
      {"text", true, "5", -1, -1.0f},  // no parsing across types
      {"int", true, "def", 7, -1.0f},  // an int is not a float either
      {"float", true, "def", -1, 1.5f},
      {"retyped", true, "def", 3, -1.0f},  // the last set decides the type
      {"missing", false, "def", -1, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.HasKey(c.key), c.has);
    EXPECT_EQ(store.GetString(c.key, "def"), c.asString);
    EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.asFloat);
  }
}

TEST_P(PreferenceStoreTest, ChangesAreVisibleAtOnceAndPendingUntilFlush) {
  PreferenceStore& store = *store_;
  EXPECT_FALSE(store.HasPendingChanges());
  store.SetInt("SoundKey", 0);
  EXPECT_EQ(store.GetInt("SoundKey", 1), 0);
  EXPECT_TRUE(store.HasPendingChanges());
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(store.HasPendingChanges());
  EXPECT_EQ(store.GetInt("SoundKey", 1), 0);
  EXPECT_TRUE(store.Flush());  // nothing pending is still a successful save point
}

TEST_P(PreferenceStoreTest, DeleteKeyAndDeleteAllForgetValues) {
  PreferenceStore& store = *store_;
  store.SetString("a", "1");
  store.SetString("b", "2");
  ASSERT_TRUE(store.Flush());

  // Both keys are in a save point by now, so this deletes a saved value, not just a pending one.
  // Deleting an unknown key must leave "b" alone.
  store.DeleteKey("a");
  store.DeleteKey("never-set");
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.GetString("a", "gone"), "gone");
  EXPECT_TRUE(store.HasKey("b"));

  store.DeleteAll();
  store.SetString("c", "3");  // a set after DeleteAll survives it
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_EQ(store.GetString("c", ""), "3");
  // The checks are repeated after the flush, since "b" was saved earlier and must not come back
  // from there.
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_TRUE(store.HasKey("c"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PreferenceStoreTest,
    ::testing::Values(StoreKind{"Memory",
                                [](const TempDir&) { return std::make_unique<MemoryPreferenceStore>(); }},
                      StoreKind{"Sqlite",
                                [](const TempDir& dir) {
                                  return std::make_unique<SqlitePreferenceStore>(dir / "prefs.db");
                                }}),
    [](const ::testing::TestParamInfo<StoreKind>& info) { return info.param.name; });

TEST(MemoryPreferenceStoreTest, CountsEverySavePoint) {
  MemoryPreferenceStore store;
  store.SetInt("LastBattleResult", -1);
  store.Flush();
  store.Flush();
  // The second flush had nothing pending and still counts, which gives 2.
  EXPECT_EQ(store.FlushCount(), 2);
  EXPECT_EQ(store.GetInt("LastBattleResult", 0), -1);
}

}  // namespace
}  // namespace platform

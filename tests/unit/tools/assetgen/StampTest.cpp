/*
 * Checks when generated assets are made again, left alone or removed. A stamp file stores a hash
 * of an asset's inputs, and an asset counts as current when that hash matches and its outputs
 * exist. The first test works on one Stamp directly. The plan tests run the whole plan repeatedly
 * over one temporary directory, so the order of runs matters: each run starts from the files and
 * stamps the previous one left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AssetPlan.h"
#include "Stamp.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

// A directory under the system's temporary path that is emptied before use and deleted at scope
// end. The name is fixed, so two live instances with the same name would delete each other's
// files.
class TempDir {
 public:
  explicit TempDir(const std::string& name) : path_(fs::temp_directory_path() / ("assetgen_" + name)) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  std::string operator/(const std::string& rel) const { return (path_ / rel).string(); }

 private:
  fs::path path_;
};

// Creates missing parent folders first, since ofstream does not. The temporary stream closes at
// the end of its statement, so the text is on disk when Touch returns.
void Touch(const std::string& path, const std::string& text = "x") {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path) << text;
}

// One run of the whole plan over dir/content into dir/out and dir/meta, without clip art.
RunReport RunPlan(const TempDir& dir, const std::string& only,
                  const std::string& version = GeneratorVersion()) {
  // Context and plan are built anew for each run, so what a later run knows about an earlier one
  // comes from disk.
  AssetContext ctx;
  ctx.version = version;
  ctx.content = dir / "content";
  ctx.out = dir / "out";
  ctx.meta = dir / "meta";
  ctx.library = std::make_unique<ClipArtLibrary>("/nonexistent");
  AssetPlan plan(ctx);
  plan.Build();
  return plan.Execute(only, 2);
}

TEST(StampTest, UpToDateOnlyWithTheSameInputsAndEveryOutput) {
  TempDir dir("stamp");
  std::string out = dir / "a.png";
  Stamp stamp(dir / "stamps/a.stamp");
  uint64_t hash = Stamp::Hash({"v1", "spec"});
  EXPECT_FALSE(stamp.UpToDate(hash, {out})) << "no stamp yet";
  // Write comes after the output exists; the stamp records the inputs' hash, while the outputs are
  // looked up when UpToDate is asked.
  Touch(out);
  ASSERT_TRUE(stamp.Write(hash));
  EXPECT_TRUE(stamp.UpToDate(hash, {out}));
  EXPECT_FALSE(stamp.UpToDate(Stamp::Hash({"v1", "spec changed"}), {out}));
  EXPECT_FALSE(stamp.UpToDate(hash, {out, dir / "b.png"})) << "an output is missing";
  fs::remove(out);
  EXPECT_FALSE(stamp.UpToDate(hash, {out}));
  // Parts are separated, so moving text across a boundary changes the hash.
  EXPECT_NE(Stamp::Hash({"ab", "c"}), Stamp::Hash({"a", "bc"}));
}

TEST(StampTest, RerunWithNothingChangedDoesNoWorkAndAnEditRedoesOnlyThatAsset) {
  TempDir dir("plan");
  Touch(dir / "content/art/sounds.json", R"({"effects": ["Button", "Tiktok"]})");
  auto run = [&](const std::string& version = GeneratorVersion()) { return RunPlan(dir, "", version); };
  RunReport first = run();
  EXPECT_EQ(first.made, 2);
  EXPECT_EQ(first.failed, 0);
  ASSERT_TRUE(fs::exists(dir / "out/Sound/Button.mp3"));
  // The unchanged modification time shows that the second run did not rewrite the file, which the
  // counters alone would not prove.
  auto written = fs::last_write_time(dir / "out/Sound/Button.mp3");

  RunReport second = run();
  EXPECT_EQ(second.made, 0);
  EXPECT_EQ(second.upToDate, 2);
  EXPECT_EQ(fs::last_write_time(dir / "out/Sound/Button.mp3"), written);

  // The stamp stays behind, so the missing output alone must cause the remake.
  fs::remove(dir / "out/Sound/Tiktok.mp3");
  RunReport third = run();
  EXPECT_EQ(third.made, 1);
  EXPECT_EQ(third.upToDate, 1);

  // Other generator code (another hash in the version) remakes everything it made.
  RunReport fourth = run(std::string(kGeneratorVersion) + "/other-code");
  EXPECT_EQ(fourth.made, 2);
  EXPECT_EQ(fourth.upToDate, 0);
}

TEST(StampTest, AFullRunRemovesWhatNoAssetMakesAnyMoreAndNothingElse) {
  TempDir dir("leftovers");
  Touch(dir / "content/art/sounds.json", R"({"effects": ["Button", "Tiktok"]})");
  auto run = [&](const std::string& only) { return RunPlan(dir, only); };
  ASSERT_EQ(run("").made, 2);
  Touch(dir /
        "out/Pack/ExcelData/Item_Item.bytes");  // another tool's output, in a folder assetgen never writes
  Touch(dir / "content/art/sounds.json", R"({"effects": ["Button"]})");

  // The partial run has to come before the full one, which deletes the leftover Tiktok.mp3 that
  // this step expects to survive.
  EXPECT_EQ(run("Button").removed, 0) << "a partial run does not know every asset";
  EXPECT_TRUE(fs::exists(dir / "out/Sound/Tiktok.mp3"));
  RunReport full = run("");
  EXPECT_EQ(full.removed, 1);
  EXPECT_FALSE(fs::exists(dir / "out/Sound/Tiktok.mp3"));
  EXPECT_TRUE(fs::exists(dir / "out/Sound/Button.mp3"));
  EXPECT_TRUE(fs::exists(dir / "out/Pack/ExcelData/Item_Item.bytes"));
}

TEST(StampTest, TheVersionCarriesTheHashOfTheGeneratorsCode) {
  const std::string version = GeneratorVersion();
  const std::string prefix = std::string(kGeneratorVersion) + "/";
  // Strictly longer than the prefix, so something must follow the slash.
  ASSERT_GT(version.size(), prefix.size());
  EXPECT_EQ(version.substr(0, prefix.size()), prefix);
  EXPECT_EQ(AssetContext().version, version) << "every run stamps with it unless told otherwise";
}

}  // namespace
}  // namespace assetgen

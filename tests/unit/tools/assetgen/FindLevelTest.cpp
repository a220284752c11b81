/*
 * Generates find-the-difference picture pairs and compares them pixel by pixel, then tests scene
 * composition and spec parsing apart from the pairs. A spec goes into Generate, which returns a
 * top and a bottom picture with the rectangles where they differ, and the pixels are held against
 * those rectangles. The composition tests stop earlier: they paint a backdrop, hand its
 * BackdropInfo to a SceneComposer and look at the placed objects. ArtFixture holds the catalogue
 * and library that generator and composer both take.
 */
#include <gtest/gtest.h>

#include "ArtFixture.h"
#include "Backdrop.h"
#include "FindLevelGenerator.h"
#include "ImageOps.h"
#include "SceneComposer.h"
#include "platform/core/Log.h"

namespace assetgen {
namespace {

// Comparing the sizes first keeps the loops inside both pictures, as they run over the bounds of a
// alone.
bool SamePixels(const Surface& a, const Surface& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.At(x, y) != b.At(x, y)) return false;
  return true;
}

// The rectangles are half-open: the left and top edges count as inside, the right and bottom do
// not. A box from x 100 to Right() 140 takes in the pixels 100 to 139.
bool InsideAny(const std::vector<Difference>& diffs, int x, int y) {
  for (const auto& d : diffs)
    if (x >= d.rect.x && x < d.rect.Right() && y >= d.rect.y && y < d.rect.Bottom()) return true;
  return false;
}

class FindLevelTest : public ArtFixture, public ::testing::WithParamInterface<FindLevelSpec> {};

TEST_P(FindLevelTest, HalvesDifferOnlyInsideFairDifferences) {
  const FindLevelSpec& spec = GetParam();
  FindLevelResult r = FindLevelGenerator(*catalog_, *library_).Generate(spec);
  ASSERT_EQ(static_cast<int>(r.differences.size()), spec.differences);
  EXPECT_GE(r.objectCount, FindLevelSpec::kMinObjects);

  for (size_t i = 0; i < r.differences.size(); ++i) {
    const Box& b = r.differences[i].rect;
    SCOPED_TRACE(r.differences[i].kind + " #" + std::to_string(i + 1));
    EXPECT_EQ(r.differences[i].groupIndex, static_cast<int>(i) + 1);
    EXPECT_GE(b.w, 40);
    EXPECT_GE(b.h, 40);
    EXPECT_TRUE(b.Inside(static_cast<float>(spec.width), static_cast<float>(spec.height), 20))
        << "too near the edge";
    // Starting at i + 1 looks at each pair once and never holds a box against itself.
    for (size_t j = i + 1; j < r.differences.size(); ++j) EXPECT_FALSE(b.Overlaps(r.differences[j].rect));
    PixelBox box{static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(b.w), static_cast<int>(b.h)};
    // The smallest box allowed above has 40 x 40 = 1600 pixels, so 150 changed ones are a little
    // over 9% of it.
    EXPECT_GE(ImageOps::CountChanged(r.top, r.bottom, box, 28), 150) << "does not show";
  }

  // Outside the boxes the comparison is exact: a soft edge reaching one pixel past its rectangle
  // counts as a stray, however faint it is.
  int strayPixels = 0;
  for (int y = 0; y < spec.height; ++y)
    for (int x = 0; x < spec.width; ++x)
      if (!InsideAny(r.differences, x, y) && r.top.At(x, y) != r.bottom.At(x, y)) ++strayPixels;
  EXPECT_EQ(strayPixels, 0);
}

// The name becomes the suffix of the test's name, so it must be unique among the rows and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Themes, FindLevelTest,
                         ::testing::Values(FindLevelSpec{1, "room", "room", 11, 1080, 780, 40, 7, {}, 1},
                                           FindLevelSpec{2, "street", "street", 22, 1080, 780, 36, 5, {}, 3},
                                           FindLevelSpec{3, "market", "market", 33, 1080, 780, 34, 3, {}, 2}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ArtFixture, SameSpecGivesSamePixelsAndAnotherSeedDoesNot) {
  FindLevelSpec spec{9, "det", "room", 5, 1080, 780, 34, 4, {}, 2};
  FindLevelResult a = FindLevelGenerator(*catalog_, *library_).Generate(spec);
  FindLevelResult b = FindLevelGenerator(*catalog_, *library_).Generate(spec);
  EXPECT_TRUE(SamePixels(a.top, b.top));
  EXPECT_TRUE(SamePixels(a.bottom, b.bottom));
  EXPECT_EQ(FindLevelGenerator::Metadata(spec, a), FindLevelGenerator::Metadata(spec, b));
  spec.seed = 6;
  EXPECT_FALSE(SamePixels(a.top, FindLevelGenerator(*catalog_, *library_).Generate(spec).top));
}

TEST_F(ArtFixture, ScenesLeaveArtWithLettersOut) {
  // Full scenes draw from every list, so each lettered file (a newspaper, numbered dials, a boat's name)
  // would turn up if it could.
  for (const char* theme : {"room", "clocktower", "harbour", "street"}) {
    SCOPED_TRACE(theme);
    Surface scratch(1080, 780);
    // Backdrop and composer each get their own Rng, so the number of draws the backdrop makes
    // cannot shift what the composer places.
    Rng backdropRng(3);
    BackdropInfo info = Backdrop::Paint(theme, scratch, backdropRng);
    SceneComposer composer(*catalog_, *library_);
    Rng rng(5);
    for (const SceneObject& o : composer.Compose(theme, info, 1080, 780, 50, rng))
      EXPECT_FALSE(o.art.letters) << o.art.file;
  }
}

// Every theme's composition keeps the rules the lint holds: only art of the setting's period; shelves
// and tops hold things of a hand's or a table's size, standing on them and under the shelf above;
// the wall holds only what hangs; and no thing is taller than its size class at the scale it stands.
TEST_F(ArtFixture, ScenesKeepPeriodSizeAndRest) {
  for (const char* theme :
       {"room", "museum", "teahouse", "shop", "market", "street", "harbour", "clocktower"}) {
    SCOPED_TRACE(theme);
    Surface scratch(1080, 780);
    Rng backdropRng(11);
    BackdropInfo info = Backdrop::Paint(theme, scratch, backdropRng);
    SceneComposer composer(*catalog_, *library_);
    Rng rng(13);
    const std::vector<SceneObject> objects = composer.Compose(theme, info, 1080, 780, 45, rng);
    // An almost empty scene would pass the loop below with little looked at, so 30 of the 45
    // objects asked for must be there.
    ASSERT_GE(objects.size(), 30u);
    for (const SceneObject& o : objects) {
      SCOPED_TRACE(o.art.file);
      EXPECT_TRUE(o.art.InPeriod()) << o.art.period;
      // 1.25: the front of the floor draws things up to 1.1 times their height, a crate 1.06.
      EXPECT_LE(o.box.h, composer.Band(o.art).max * 1.25f);
      if (o.support == Support::Wall) {
        EXPECT_TRUE(o.art.hangs);
      }
      if (o.support != Support::Shelf) continue;
      EXPECT_TRUE(o.art.StandsOnSurfaces()) << o.art.size;
      // A negative surface is no index into info.shelves; leaving here keeps the cast below from
      // turning -1 into a huge index.
      if (o.surface < 0) continue;  // on a piece of furniture
      const Shelf& shelf = info.shelves[static_cast<size_t>(o.surface)];
      EXPECT_NEAR(o.box.Bottom(), shelf.y, 4);
      EXPECT_LE(o.box.h, shelf.room + 1);
    }
  }
}

// Counts out of range are pulled to the nearest limit, not refused: objects 60 becomes 50 and 3
// becomes 30, differences 1 becomes 3 and 9 becomes 7, subtlety 0 becomes 1. A missing name is
// built from the id. A text id, a root that is no object and malformed JSON fail the parse.
TEST(FindLevelSpecTest, ParsesDefaultsAndClampsCounts) {
  struct Case {
    const char* json;
    bool ok;
    int objects, differences, subtlety;
    std::string name;
  } cases[] = {
      {R"({"id": 1005, "theme": "street"})", true, 40, 5, 1, "find_1005"},
      {R"({"id": 7, "objects": 60, "differences": 1, "subtlety": 3})", true, 50, 3, 3, "find_7"},
      {R"({"id": 7, "name": "pier", "objects": 3, "differences": 9, "subtlety": 0})", true, 30, 7, 1, "pier"},
      {R"({"id": "seven"})", false, 0, 0, 0, ""},
      {R"([1, 2])", false, 0, 0, 0, ""},
      {"not json", false, 0, 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // A new capture for each case, opened before Parse, so an error counted below belongs to this
    // case.
    platform::LogCapture log;
    FindLevelSpec spec;
    ASSERT_EQ(FindLevelSpec::Parse(c.json, "case.json", spec), c.ok);
    if (!c.ok) {
      EXPECT_GT(log.Count(platform::LogLevel::Error), 0);
      continue;
    }
    EXPECT_EQ(spec.objects, c.objects);
    EXPECT_EQ(spec.differences, c.differences);
    EXPECT_EQ(spec.subtlety, c.subtlety);
    EXPECT_EQ(spec.name, c.name);
  }
}

TEST_F(ArtFixture, UnknownThemeStillMakesAPairAndWarns) {
  platform::LogCapture log;
  FindLevelSpec spec{4, "odd", "volcano", 3, 1080, 780, 30, 3, {}};
  FindLevelResult r = FindLevelGenerator(*catalog_, *library_).Generate(spec);
  EXPECT_EQ(r.differences.size(), 3u);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "volcano"));
}

}  // namespace
}  // namespace assetgen

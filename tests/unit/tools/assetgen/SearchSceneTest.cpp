/*
 * Builds one search scene and checks it from several sides, and tests the spec parser, the
 * silhouette painter and the outline measure on small inputs of their own. The fixture parses a
 * spec of 20 groups and generates the scene once; its tests share that result and only read it, so
 * their order does not matter. Elements, groups and metadata are tied together by groupIndex, and
 * sprite names lead from elements and groups to their pictures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "ArtFixture.h"
#include "ImageOps.h"
#include "SearchSceneGenerator.h"

namespace assetgen {
namespace {

class SearchSceneTest : public ArtFixture {
 protected:
  // This static function hides the base's, so the base version has to be called by hand before the
  // generator takes catalog_ and library_. ASSERT_TRUE returns on a failed parse, so no scene is
  // generated from a spec that was refused.
  static void SetUpTestSuite() {
    ArtFixture::SetUpTestSuite();
    ASSERT_TRUE(SearchSceneSpec::Parse(
        R"({"name": "probe", "seed": 3, "groupBase": 300, "groups": 20, "normal": 2, "difficulty": 1,
            "fillers": 30})",
        "probe.json", spec_));
    result_ = std::make_unique<SearchSceneResult>(SearchSceneGenerator(*catalog_, *library_).Generate(spec_));
  }
  static inline SearchSceneSpec spec_;
  static inline std::unique_ptr<SearchSceneResult> result_;
};

TEST_F(SearchSceneTest, EveryGroupIsPlacedAtBothGradesInsideThePicture) {
  ASSERT_EQ(result_->groups.size(), 20u);
  std::map<int, std::set<int>> grades;
  std::set<int> ids;
  for (const auto& e : result_->elements) {
    grades[e.groupIndex].insert(e.grade);
    ids.insert(e.itemId);
    EXPECT_TRUE(e.rect.Inside(static_cast<float>(spec_.width), static_cast<float>(spec_.height), 0));
    EXPECT_EQ(e.rotation == 0, e.grade == 1) << "only hard elements are turned";
    if (e.grade == 2) {
      EXPECT_GE(std::abs(e.rotation), 15);
    }
    ASSERT_TRUE(result_->sprites.count(e.sprite)) << e.sprite;
  }
  // A group with no element at all fails here too: operator[] adds an empty set, which differs
  // from {1, 2}.
  for (const auto& g : result_->groups)
    EXPECT_EQ(grades[g.groupIndex], (std::set<int>{1, 2})) << g.groupIndex;
  EXPECT_EQ(ids.size(), result_->elements.size());
  EXPECT_EQ(result_->covers.size(), 20u);  // one per hard element
  int total = static_cast<int>(result_->elements.size() + result_->covers.size()) + result_->fillerCount;
  EXPECT_GE(total, 60);
}

TEST_F(SearchSceneTest, ArtWithLettersGivesItsPlaceToItsPlainStandIn) {
  std::set<std::string> arts;
  for (const auto& g : result_->groups) {
    const ArtItem* item = catalog_->Find(g.art);
    ASSERT_NE(item, nullptr) << g.art;
    EXPECT_FALSE(item->letters) << g.art;
    arts.insert(g.art);
  }
  EXPECT_EQ(arts.size(), result_->groups.size()) << "a stand-in never doubles a group";
}

TEST_F(SearchSceneTest, GroupsAreNumberedFromTheBaseEverywhereTheGameLooksThemUp) {
  std::set<int> groups;
  for (const auto& g : result_->groups) {
    groups.insert(g.groupIndex);
    EXPECT_EQ(g.silhouette, "Textures/SearchElement/probe_" + std::to_string(g.groupIndex) + ".png");
  }
  ASSERT_EQ(groups.size(), 20u);
  // Twenty distinct numbers with 301 as the smallest and 320 as the largest leave no gap:
  // numbering starts one above the base of 300.
  EXPECT_EQ(*groups.begin(), 301);
  EXPECT_EQ(*groups.rbegin(), 320);
  nlohmann::json meta = SearchSceneGenerator::Metadata(spec_, *result_);
  for (const auto& e : meta["elements"]) EXPECT_TRUE(groups.count(e["groupIndex"].get<int>())) << e.dump();
  for (const auto& g : meta["groups"]) EXPECT_TRUE(groups.count(g["groupIndex"].get<int>())) << g.dump();
}

// A negative base falls back to 0 and the parse still succeeds, while a base of the wrong type
// fails the parse.
TEST(SearchSceneSpecTest, GroupBaseDefaultsToZeroAndRefusesNegatives) {
  struct Case {
    const char* text;
    int base;
  } cases[] = {{R"({"name": "a"})", 0}, {R"({"groupBase": 400})", 400}, {R"({"groupBase": -5})", 0}};
  for (const Case& c : cases) {
    SearchSceneSpec spec;
    ASSERT_TRUE(SearchSceneSpec::Parse(c.text, "case.json", spec)) << c.text;
    EXPECT_EQ(spec.groupBase, c.base) << c.text;
  }
  SearchSceneSpec spec;
  EXPECT_FALSE(SearchSceneSpec::Parse(R"({"groupBase": "one"})", "bad.json", spec));
}

TEST_F(SearchSceneTest, SilhouetteKeepsTheAlphaOfThePlainElement) {
  for (const auto& g : result_->groups) {
    const Surface& silhouette = result_->sprites.at(g.silhouette);
    const SearchPlacement* plain = nullptr;
    for (const auto& e : result_->elements)
      if (e.groupIndex == g.groupIndex && e.grade == 1) plain = &e;
    ASSERT_NE(plain, nullptr);
    const Surface& sprite = result_->sprites.at(plain->sprite);
    ASSERT_EQ(silhouette.Width(), sprite.Width());
    ASSERT_EQ(silhouette.Height(), sprite.Height());
    // Counting visible pixels as well keeps two wholly transparent pictures from passing as a
    // match.
    int mismatches = 0, visible = 0;
    for (int y = 0; y < sprite.Height(); ++y)
      for (int x = 0; x < sprite.Width(); ++x) {
        mismatches += (silhouette.At(x, y) >> 24) != (sprite.At(x, y) >> 24);
        visible += (sprite.At(x, y) >> 24) > 0;
      }
    EXPECT_EQ(mismatches, 0) << g.art;
    EXPECT_GT(visible, 0) << g.art;
  }
}

TEST(SilhouetteTest, DarkInsideLightAtTheRim) {
  Surface disc(64, 64);
  cairo_set_source_rgb(disc.Cr(), 0.9, 0.2, 0.1);
  // 6.3 is just over two pi, so the circle closes. With centre 32 and radius 24 the rim is at y =
  // 8, and the sample at 32 - 23 = 9 lies just within it. The disc's own green is 0.2 x 255 = 51,
  // so a value over 120 there must come from the outline.
  cairo_arc(disc.Cr(), 32, 32, 24, 0, 6.3);
  cairo_fill(disc.Cr());
  Surface s = ImageOps::Silhouette(disc, 4);
  auto green = [](uint32_t p) { return static_cast<int>((p >> 8) & 255); };
  EXPECT_LT(green(s.At(32, 32)), 60);        // deep inside: dark fill
  EXPECT_GT(green(s.At(32, 32 - 23)), 120);  // just inside the edge: light outline
  EXPECT_EQ(s.At(2, 2), 0u);                 // outside stays transparent
}

// A disc and a box read as blobs; a teapot-like body with a spout and a handle, an L and a ring do
// not.
TEST(OutlineTest, PlainDiscsAndBoxesAreToldFromShapesThatRead) {
  struct Case {
    const char* what;
    std::function<void(cairo_t*)> draw;
    double solidity, extent;
    bool plain;
  };
  const Case cases[] = {
      {"a disc", [](cairo_t* cr) { cairo_arc(cr, 50, 50, 40, 0, 2 * M_PI); }, 1.0, M_PI / 4, true},
      {"a box", [](cairo_t* cr) { cairo_rectangle(cr, 10, 20, 80, 60); }, 1.0, 1.0, true},
      {"an L",
       [](cairo_t* cr) {
         // Two bars of 20 x 80 = 1600 less their shared 20 x 20 corner give the 2800. The hull
         // cuts a triangle of 60 x 60 / 2 = 1800 off the 80 x 80 box, which leaves 4600.
         cairo_rectangle(cr, 10, 10, 20, 80);
         cairo_rectangle(cr, 10, 70, 80, 20);
       },
       0.61, 0.44, false},  // 2800 of a 4600 hull and a 6400 box
      {"a body with a spout and a handle",
       [](cairo_t* cr) {
         // Spout and handle reach into the disc, so the shape is one piece. They stretch the box
         // to 96 x 56 = 5376, from x 2 to 98, of which about 2740 is drawn: 0.51, within the 0.06
         // allowed around 0.55.
         cairo_arc(cr, 50, 60, 28, 0, 2 * M_PI);
         cairo_rectangle(cr, 70, 40, 28, 6);  // the spout
         cairo_rectangle(cr, 2, 50, 22, 6);   // the handle
       },
       0.8, 0.55, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Surface s(100, 100);
    cairo_set_source_rgb(s.Cr(), 0.2, 0.4, 0.6);
    c.draw(s.Cr());
    cairo_fill(s.Cr());
    const Outline o = ImageOps::MeasureOutline(s);
    EXPECT_NEAR(o.Solidity(), c.solidity, 0.06);
    EXPECT_NEAR(o.Extent(), c.extent, 0.06);
    EXPECT_EQ(SearchSceneGenerator::PlainOutline(o), c.plain);
  }
  EXPECT_EQ(ImageOps::MeasureOutline(Surface(8, 8)).area, 0);  // nothing drawn: nothing measured
}

TEST_F(SearchSceneTest, NoGroupIsAPlainDiscOrBoxAndEachCarriesItsOutlineAndName) {
  for (const auto& g : result_->groups) {
    SCOPED_TRACE(g.art);
    EXPECT_FALSE(SearchSceneGenerator::PlainOutline(g.outline));
    EXPECT_GT(g.outline.area, 0);
    const ArtItem* item = catalog_->Find(g.art);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(g.name, item->name);
  }
}

}  // namespace
}  // namespace assetgen

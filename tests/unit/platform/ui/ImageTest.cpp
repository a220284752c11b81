/*
 * Tests image geometry in two ways: meshes are inspected directly for area, position and uv, and
 * images are drawn offscreen and read back as pixels. Positions have y pointing up while v runs
 * down the texture, so the expected uv values are flipped vertically.
 */
#include "platform/render/Renderer.h"
#include "platform/scene/ClipMask.h"
#include "platform/scene/SceneRenderer.h"
#include "platform/ui/GreyTextureCache.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageMesh.h"

#include "UiFixture.h"

#include <algorithm>
#include <cmath>

namespace platform::test {
namespace {

// Averages the triangle centres weighted by their areas. The absolute value makes winding order
// irrelevant, and a mesh without area gives the zero vector instead of a division by zero.
Vec2 Centroid(const ImageMesh& mesh) {
  Vec2 sum;
  float area = 0;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Vec2 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
         c = mesh.vertices[mesh.indices[i + 2]].position;
    float w = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    sum += (a + b + c) * (w / 3);
    area += w;
  }
  return area > 0 ? sum / area : Vec2{};
}

class ImageCropTest : public UiFixture {};

// A 2:1 picture in frames of other shapes: it keeps its shape, fills the
// frame and loses the same amount on both overflowing sides.
TEST_F(ImageCropTest, CropToFillKeepsThePicturesAspectAndCoversTheFrame) {
  auto sprite = std::make_shared<Sprite>();
  sprite->size = {200, 100};
  sprite->uv = {0.5f, 0, 1, 0.5f};  // the atlas's right half of the top half
  struct Case {
    const char* frame;
    Vec2 size;
    Rect uv;  // (u0, v0, u1, v1)
  };
  // A square frame shows half of the 2:1 picture's width, so the u span of 0.5 shrinks to 0.25
  // around 0.75: 0.625 to 0.875. The 4:1 frame shows half its height, so v runs from 0.125 to
  // 0.375.
  const Case cases[] = {
      {"square", {100, 100}, {0.625f, 0, 0.875f, 0.5f}},
      {"wide", {400, 100}, {0.5f, 0.125f, 1, 0.375f}},
      {"same shape", {400, 200}, {0.5f, 0, 1, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    Node* node = Child(root, c.frame, c.size);
    auto* image = node->AddComponent<Image>(ui);
    image->SetSprite(sprite);
    image->cropToFill = true;
    ImageMesh mesh;
    image->BuildMesh(mesh, Color::White());
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_NEAR(mesh.Area(), c.size.x * c.size.y, 1e-2f) << "the whole frame is covered";
    // The minima start at 1 and the maxima at 0, the opposite ends of the uv range, so the
    // vertices replace them.
    float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
    for (const Vertex& v : mesh.vertices) {
      u0 = std::min(u0, v.uv.x), u1 = std::max(u1, v.uv.x);
      v0 = std::min(v0, v.uv.y), v1 = std::max(v1, v.uv.y);
    }
    EXPECT_NEAR(u0, c.uv.x, 1e-4f);
    EXPECT_NEAR(v0, c.uv.y, 1e-4f);
    // The expected Rect holds two corners here, so its width and height fields carry u1 and v1.
    EXPECT_NEAR(u1, c.uv.width, 1e-4f);
    EXPECT_NEAR(v1, c.uv.height, 1e-4f);
  }
}

TEST(ImageMeshTest, RadialFillFromTopSweepsTheExpectedShare) {
  // Centred on the origin, so the sign of a centroid coordinate tells which half the filled part
  // lies in.
  const Rect rect{-100, -50, 200, 100};
  struct Case {
    float amount;
    bool clockwise;
    float share;
    Vec2 centroidSign;  // which side of the centre the filled part lies on (0: centred)
  };
  const Case cases[] = {
      {0, true, 0, {0, 0}},       {0.25f, true, 0.25f, {1, 1}}, {0.25f, false, 0.25f, {-1, 1}},
      {0.5f, true, 0.5f, {1, 0}}, {1, true, 1, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "amount " << c.amount << (c.clockwise ? " clockwise" : " counter"));
    ImageMesh mesh;
    mesh.Radial360(rect, {0, 0, 1, 1}, FillOrigin::Top, c.clockwise, c.amount, Color::White());
    EXPECT_NEAR(mesh.Area(), c.share * rect.width * rect.height, 1e-2f);
    // A zero fill must emit no triangles, and there is no centroid to compare.
    if (c.share == 0) {
      EXPECT_TRUE(mesh.indices.empty());
      continue;
    }
    Vec2 centroid = Centroid(mesh);
    // A positive product means the centroid lies on the expected side. An expected sign of 0 makes
    // the product 0 and passes, hence the separate check for x below.
    EXPECT_GE(centroid.x * c.centroidSign.x, -1e-3f);
    EXPECT_GE(centroid.y * c.centroidSign.y, -1e-3f);
    if (c.centroidSign.x == 0) {
      EXPECT_NEAR(centroid.x, 0, 1e-2f);
    }
    // uv follows position: the rect's upper-left corner is the texture's (0, 0).
    for (const Vertex& v : mesh.vertices) {
      // Position x = -100 maps to u = 0 and y = 50 to v = 0; the centre gives 0.5 for both.
      EXPECT_NEAR(v.uv.x, (v.position.x + 100) / 200, 1e-4f);
      EXPECT_NEAR(v.uv.y, (50 - v.position.y) / 100, 1e-4f);
    }
  }
}

TEST(ImageMeshTest, SlicedKeepsBordersAndShrinksThemInSmallRects) {
  ImageMesh mesh;
  // Borders of 10 on a 40 x 40 sprite, stretched over 200 x 100.
  mesh.Sliced({0, 0, 200, 100}, {0, 0, 1, 1}, {10, 10, 10, 10}, {0.25f, 0.25f, 0.25f, 0.25f}, Color::White());
  // The nine pieces share no vertices, so each brings its own four. In a piece, vertex 0 is the
  // lower-left corner and vertex 2 the upper-right.
  ASSERT_EQ(mesh.vertices.size(), 9u * 4);
  EXPECT_EQ(mesh.vertices[0].position, (Vec2{0, 0}));
  EXPECT_EQ(mesh.vertices[2].position, (Vec2{10, 10}));  // lower-left corner piece
  // The border takes 10 / 40 = 0.25 of the texture, and v counts from the top, so the corner piece
  // ends at 1 - 0.25.
  EXPECT_EQ(mesh.vertices[2].uv, (Vec2{0.25f, 0.75f}));
  EXPECT_NEAR(mesh.Area(), 200 * 100, 1e-2f);

  mesh.Clear();
  mesh.Sliced({0, 0, 10, 100}, {0, 0, 1, 1}, {10, 10, 10, 10}, {0.25f, 0.25f, 0.25f, 0.25f}, Color::White());
  // The two borders want 20 units but the rect is 10 wide, so each shrinks to 5.
  EXPECT_EQ(mesh.vertices[2].position.x, 5);  // halves meet in the middle
  EXPECT_NEAR(mesh.Area(), 10 * 100, 1e-2f);
}

TEST(ImageMeshTest, LinearFillsFromTheirOrigin) {
  ImageMesh mesh;
  mesh.Linear({0, 0, 200, 100}, {0, 0, 1, 1}, true, FillOrigin::Right, 0.25f, Color::White());
  // A quarter of 200 is 50, and filling from the right leaves x 150 to 200, starting at u = 0.75.
  EXPECT_EQ(mesh.vertices[0].position, (Vec2{150, 0}));
  EXPECT_FLOAT_EQ(mesh.vertices[0].uv.x, 0.75f);
  mesh.Clear();
  mesh.Linear({0, 0, 200, 100}, {0, 0, 1, 1}, false, FillOrigin::Bottom, 0.4f, Color::White());
  // Growing from the bottom, 0.4 of 100 puts the top edge at y = 40.
  EXPECT_EQ(mesh.vertices[2].position, (Vec2{200, 40}));
}

class ImageDrawTest : public UiFixture {
 protected:
  std::unique_ptr<Renderer> offscreen = CreateOffscreenRenderer({108, 192});  // 0.1 px per unit
  // Images in these tests are created with this context, so that their textures belong to the
  // renderer that draws them.
  UiContext drawUi{*offscreen, *text};

  PixelImage Render() {
    SceneRenderer sceneRenderer;
    offscreen->BeginFrame(Color::Black());
    Node* roots[] = {root};
    sceneRenderer.Render(*offscreen, roots);
    offscreen->EndFrame();
    return offscreen->ReadPixels();
  }
  // Rows are packed without gaps, four bytes per pixel. The pointer is valid as long as the image
  // is.
  static const uint8_t* Pixel(const PixelImage& image, int x, int y) {
    return &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
  }
};

TEST_F(ImageDrawTest, ClipMaskCutsChildrenToItsRect) {
  // A 400 x 400 window at the centre with a red child twice its width.
  Node* window = Child(root, "Window", {400, 400});
  window->AddComponent<ClipMask>();
  auto* red = Child(window, "Red", {800, 200})->AddComponent<Image>(drawUi);
  red->color = {1, 0, 0, 1};
  PixelImage frame = Render();
  // Canvas x 540 +- 200 -> pixels 34..74; the child reaches 14..94 unclipped.
  EXPECT_EQ(Pixel(frame, 54, 96)[0], 255);
  // Pixels 36 and 54 lie in the window; 30 and 80 are covered by the child but outside the window,
  // so they must stay black.
  EXPECT_EQ(Pixel(frame, 36, 96)[0], 255);
  EXPECT_EQ(Pixel(frame, 30, 96)[0], 0);
  EXPECT_EQ(Pixel(frame, 80, 96)[0], 0);
}

TEST_F(ImageDrawTest, GreyValueDrawsTheGreyCopyOfTheTexture) {
  PixelImage red{1, 1, {255, 0, 0, 255}};
  auto* image = Child(root, "Icon", {1080, 1920})->AddComponent<Image>(drawUi);
  image->SetSprite(drawUi.CreateSprite("Test/red", red));
  const float values[] = {0, 0.5f, 1};
  // The value blends from colour to grey: at 0.5, red is (255 + 76) / 2 = 165 and green is 76 / 2
  // = 38.
  const int expectedRed[] = {255, 165, 76};  // luma of pure red is 76
  for (int i = 0; i < 3; ++i) {
    image->SetMaterialFloat("_Value", values[i]);
    PixelImage frame = Render();
    EXPECT_NEAR(Pixel(frame, 54, 96)[0], expectedRed[i], 3) << "_Value " << values[i];
    EXPECT_NEAR(Pixel(frame, 54, 96)[1], i == 0 ? 0 : 76 * values[i], 3);
  }
  // Pure green has luma 0.587 * 255 = 150. Alpha is copied through and does not darken the result.
  EXPECT_EQ(GreyTextureCache::ToGrey({1, 1, {0, 255, 0, 128}}).rgba,
            (std::vector<uint8_t>{150, 150, 150, 128}));
}

}  // namespace
}  // namespace platform::test

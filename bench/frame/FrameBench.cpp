// Frame cost of the offscreen backend: 200 rotated, scaled sprites and 50
// pre-rasterized texts at 540 x 960, against a bare SDL loop that draws the
// same textures with SDL_RenderCopyEx on the same kind of renderer. The ratio
// of the two is printed at the end of the run.
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/SdlSurface.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/TextTextureCache.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace platform;

// Half the 1080 x 1920 canvas in each direction, so one canvas unit covers 0.5 pixels in both
// loops.
constexpr RendererSize kOutput{540, 960};
constexpr int kSprites = 200;
constexpr int kTexts = 50;
constexpr int kTextures = 4;

// A soft-edged disc in one of a few colours, like a clue icon.
PixelImage DiscImage(int size, Color color) {
  // RGB is filled even where alpha is 0, so filtering across the rim does not pull in black. Alpha
  // is the distance inside the radius, clamped to 0..1, which gives a rim one pixel wide: at size
  // 128, pixel (127, 64) lies about 63.5 from the centre and gets about half alpha, while the
  // corners get 0.
  PixelImage image{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4)};
  float r = size / 2.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      float a = Clamp01(r - d);
      uint8_t* p = &image.rgba[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = static_cast<uint8_t>(color.r * 255);
      p[1] = static_cast<uint8_t>(color.g * 255);
      p[2] = static_cast<uint8_t>(color.b * 255);
      p[3] = static_cast<uint8_t>(a * 255);
    }
  }
  return image;
}

// One square sprite: an index into spriteImages, and an edge length in canvas units before
// rotation.
struct SpriteInstance {
  int texture;
  Vec2 centre;  // canvas units
  float size;
  float degrees;
};

struct TextInstance {
  int text;
  Vec2 lowerLeft;
};

struct Scene {
  std::vector<SpriteInstance> sprites;
  std::vector<TextInstance> texts;
  std::vector<PixelImage> spriteImages;
  std::vector<PixelImage> textImages;  // rasterized at the output scale
};

// Built once on first use and shared by both benchmarks. The fixed seed gives them the same
// layout, and drawing the random values in another order would change it.
const Scene& TheScene() {
  static const Scene scene = [] {
    Scene s;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, 1080), y(0, 1920), size(60, 220), angle(0, 360);
    const Color colours[kTextures] = {
        {0.78f, 0.6f, 0.23f, 1}, {0.12f, 0.3f, 0.35f, 1}, {0.3f, 0.6f, 0.36f, 1}, {0.76f, 0.27f, 0.23f, 1}};
    for (const Color& c : colours) s.spriteImages.push_back(DiscImage(128, c));
    for (int i = 0; i < kSprites; ++i)
      s.sprites.push_back({i % kTextures, {x(random), y(random)}, size(random), angle(random)});
    auto text = CreateTextRasterizer();
    TextStyle style;
    style.size = 36;
    style.color = {0.23f, 0.18f, 0.13f, 1};
    float scale = Viewport::Fit({1080, 1920}, kOutput).scale;
    for (int i = 0; i < kTexts; ++i) {
      s.textImages.push_back(
          text->Rasterize("第" + std::to_string(i + 1) + "关：钟楼下的秘密", style, scale));
      // The factor 0.6 keeps the left edge within the first 648 units, leaving at least 432 for
      // the line to run right.
      s.texts.push_back({i, {x(random) * 0.6f, y(random)}});
    }
    return s;
  }();
  return scene;
}

// Scales first, then rotates, then translates, so the sprite turns about its own centre. Corners
// run from lower left to lower right, upper right and upper left; size 100 at (200, 300) unrotated
// starts at (150, 250).
void RotatedCorners(const SpriteInstance& s, Vec2 (&corners)[4]) {
  Affine2 transform =
      Affine2::Translate(s.centre) * Affine2::Rotate(s.degrees) * Affine2::Scale({s.size, s.size});
  const Vec2 unit[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  for (int i = 0; i < 4; ++i) corners[i] = transform.Apply(unit[i]);
}

void BM_BackendFrame(benchmark::State& state) {
  const Scene& scene = TheScene();
  // Declared before the texture vectors, so their references are dropped before the renderer is
  // destroyed.
  auto renderer = CreateOffscreenRenderer(kOutput);
  std::vector<TextureRef> sprites, texts;
  for (const PixelImage& image : scene.spriteImages) sprites.push_back(renderer->CreateTexture(image));
  for (const PixelImage& image : scene.textImages) texts.push_back(renderer->CreateTexture(image));
  float pixelsPerUnit = renderer->GetViewport().scale;
  for (auto _ : state) {
    renderer->BeginFrame({0.96f, 0.93f, 0.85f, 1});
    for (const SpriteInstance& s : scene.sprites) {
      Vec2 corners[4];
      RotatedCorners(s, corners);
      renderer->DrawQuad(sprites[s.texture].get(), corners, {0, 0, 1, 1}, Color::White());
    }
    for (const TextInstance& t : scene.texts) {
      // Text textures are already in output pixels; dividing by the scale turns them back into
      // canvas units, so 300 pixels become 600 units and land on 300 pixels again.
      Vec2 size = Vec2{float(texts[t.text]->Width()), float(texts[t.text]->Height())} / pixelsPerUnit;
      Vec2 p = t.lowerLeft;
      const Vec2 corners[4] = {p, {p.x + size.x, p.y}, p + size, {p.x, p.y + size.y}};
      renderer->DrawQuad(texts[t.text].get(), corners, {0, 0, 1, 1}, Color::White());
    }
    renderer->EndFrame();
  }
  // For a look at what was measured: FRAME_BENCH_PNG=frame.png frame_bench
  if (const char* path = std::getenv("FRAME_BENCH_PNG")) renderer->SavePng(path);
}
BENCHMARK(BM_BackendFrame)->Unit(benchmark::kMillisecond);

void BM_BareSdlFrame(benchmark::State& state) {
  const Scene& scene = TheScene();
  // The renderer draws into this surface, so it must outlive the renderer.
  SurfacePtr target = SdlSurface::CreateRgba(kOutput.width, kOutput.height);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
  auto upload = [&](const PixelImage& image) {
    // SDL copies the pixels into the texture, so the surface can go when the lambda returns.
    SurfacePtr surface = SdlSurface::FromImage(image);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface.get());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
  };
  std::vector<SDL_Texture*> sprites, texts;
  for (const PixelImage& image : scene.spriteImages) sprites.push_back(upload(image));
  for (const PixelImage& image : scene.textImages) texts.push_back(upload(image));
  const float k = static_cast<float>(kOutput.width) / 1080;
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 245, 237, 216, 255);
    SDL_RenderClear(renderer);
    for (const SpriteInstance& s : scene.sprites) {
      float size = s.size * k;
      // SDL measures y downwards from the top, so y is flipped and half the size is taken off to
      // reach the top left corner: centre (540, 480) with size 100 gives (245, 695).
      SDL_FRect dst{s.centre.x * k - size / 2, (1920 - s.centre.y) * k - size / 2, size, size};
      // The angle is negated because SDL turns clockwise. A null centre means the middle of dst.
      SDL_RenderCopyExF(renderer, sprites[s.texture], nullptr, &dst, -s.degrees, nullptr, SDL_FLIP_NONE);
    }
    for (const TextInstance& t : scene.texts) {
      int w = 0, h = 0;
      SDL_QueryTexture(texts[t.text], nullptr, nullptr, &w, &h);
      // w and h are output pixels already and are not scaled by k. The height is subtracted
      // because dst starts at the top edge.
      SDL_FRect dst{t.lowerLeft.x * k, (1920 - t.lowerLeft.y) * k - h, float(w), float(h)};
      SDL_RenderCopyF(renderer, texts[t.text], nullptr, &dst);
    }
    // SDL may queue draw calls; flushing makes their work fall inside the timed iteration.
    SDL_RenderFlush(renderer);
  }
  // Also frees the textures created on this renderer.
  SDL_DestroyRenderer(renderer);
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMillisecond);

// Prints the usual table, then the backend's cost relative to bare SDL.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // CPU time per iteration, which is one frame here. A later run of the same name replaces the
    // earlier one.
    for (const Run& run : runs) cpu_[run.benchmark_name()] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // A filter on the command line can leave either benchmark out, and then no ratio is printed.
    if (cpu_.count("BM_BackendFrame") && cpu_.count("BM_BareSdlFrame") && cpu_["BM_BareSdlFrame"] > 0) {
      std::printf("backend / bare SDL CPU time per frame: %.2f\n",
                  cpu_["BM_BackendFrame"] / cpu_["BM_BareSdlFrame"]);
    }
  }

 private:
  std::map<std::string, double> cpu_;
};

}  // namespace

// Written out in place of BENCHMARK_MAIN so that the custom reporter can be passed in.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

// Frame cost of the scene graph: 200 Images (sprites, half of them rotated,
// all scaled) and 50 Texts built as real nodes with the interface elements,
// drawn by the SceneRenderer onto the offscreen renderer at 540 x 960. In the
// same run a bare SDL loop draws the same textures with SDL_RenderCopyEx onto
// an identical software renderer. Both draw text from textures rasterized
// before timing starts (the scene's text cache is warmed by one frame). The
// scene's cost relative to bare SDL is printed at the end of the run.
//
//   scene_bench                       # SCENE_BENCH_PNG=scene.png keeps a look at the frame
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/SdlSurface.h"
#include "platform/render/TextRasterizer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiContext.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace platform;

constexpr RendererSize kOutput{540, 960};
constexpr Vec2 kCanvas{1080, 1920};
constexpr int kImages = 200;
constexpr int kTexts = 50;
constexpr int kPictureSize = 128;
const Color kBackground{0.96f, 0.93f, 0.85f, 1};
const Color kInk{0.23f, 0.18f, 0.13f, 1};

// A ring with a soft rim in one of four colours, like a clue marker.
PixelImage RingPicture(Color color) {
  const int n = kPictureSize;
  PixelImage image{n, n, std::vector<uint8_t>(static_cast<size_t>(n) * n * 4)};
  const float outer = n / 2.0f, inner = n / 3.0f;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const float d = std::hypot(x + 0.5f - outer, y + 0.5f - outer);
      const float alpha = Clamp01(outer - d) * Clamp01(d - inner + 1);
      uint8_t* p = &image.rgba[(static_cast<size_t>(y) * n + x) * 4];
      p[0] = static_cast<uint8_t>(color.r * 255);
      p[1] = static_cast<uint8_t>(color.g * 255);
      p[2] = static_cast<uint8_t>(color.b * 255);
      p[3] = static_cast<uint8_t>(alpha * 255);
    }
  }
  return image;
}

// Where things go, in canvas units (y up), shared by both loops.
struct Layout {
  struct Sprite {
    int picture;
    Vec2 centre;
    float scale;
    float degrees;
  };
  struct Label {
    std::string text;
    Vec2 lowerLeft;
  };
  std::vector<PixelImage> pictures;
  std::vector<Sprite> sprites;
  std::vector<Label> labels;
};

Layout MakeLayout() {
  Layout layout;
  for (Color c : {Color{0.78f, 0.6f, 0.23f, 1}, Color{0.12f, 0.3f, 0.35f, 1}, Color{0.3f, 0.6f, 0.36f, 1},
                  Color{0.76f, 0.27f, 0.23f, 1}})
    layout.pictures.push_back(RingPicture(c));
  std::mt19937 random(11);
  std::uniform_real_distribution<float> x(0, kCanvas.x), y(0, kCanvas.y), scale(0.5f, 1.7f), angle(0, 360);
  for (int i = 0; i < kImages; ++i) {
    const float degrees = i % 2 == 0 ? angle(random) : 0;
    layout.sprites.push_back({i % 4, {x(random), y(random)}, scale(random), degrees});
  }
  for (int i = 0; i < kTexts; ++i)
    layout.labels.push_back(
        {"第" + std::to_string(i + 1) + "关：钟楼下的秘密", {x(random) * 0.6f, y(random)}});
  return layout;
}

const Layout& TheLayout() {
  static const Layout layout = MakeLayout();
  return layout;
}

TextRasterizer& Fonts() {
  static const std::unique_ptr<TextRasterizer> fonts = CreateTextRasterizer();
  return *fonts;
}

// The real scene: a stretched canvas root, one node per Image and per Text.
struct SceneFrame {
  std::unique_ptr<Renderer> renderer = CreateOffscreenRenderer(kOutput);
  UiContext ui{*renderer, Fonts()};
  Scene scene{"Bench"};
  Node* canvas = scene.CreateRoot("Canvas");
  std::vector<Text*> texts;

  SceneFrame() {
    const Layout& layout = TheLayout();
    canvas->Transform().SetAnchors({0, 0}, {1, 1});
    canvas->Transform().SetSizeDelta({0, 0});
    std::vector<SpriteRef> sprites;
    for (size_t i = 0; i < layout.pictures.size(); ++i)
      sprites.push_back(ui.CreateSprite("Bench/ring" + std::to_string(i), layout.pictures[i]));
    for (const Layout::Sprite& s : layout.sprites) {
      Node* node = canvas->CreateChild("Image");
      node->Transform().SetSizeDelta({kPictureSize, kPictureSize});
      node->Transform().SetAnchoredPosition(s.centre - kCanvas / 2);
      node->Transform().SetLocalScale({s.scale, s.scale, 1});
      node->Transform().SetLocalRotation(s.degrees);
      node->AddComponent<Image>(ui)->SetSprite(sprites[s.picture]);
    }
    for (const Layout::Label& l : layout.labels) {
      Node* node = canvas->CreateChild("Text");
      auto* text = node->AddComponent<Text>(ui);
      text->SetText(l.text);
      text->color = kInk;
      text->alignment = TextAnchor::LowerLeft;
      text->horizontalOverflow = HorizontalOverflow::Overflow;
      node->Transform().SetPivot({0, 0});
      node->Transform().SetSizeDelta({text->PreferredWidth(), text->PreferredHeight()});
      node->Transform().SetAnchoredPosition(l.lowerLeft - kCanvas / 2);
      texts.push_back(text);
    }
  }

  void Draw() {
    Node* roots[] = {canvas};
    renderer->BeginFrame(kBackground);
    sceneRenderer.Render(*renderer, roots);
    renderer->EndFrame();
  }

  SceneRenderer sceneRenderer;
};

SceneFrame& TheSceneFrame() {
  static SceneFrame frame;
  return frame;
}

void BM_SceneFrame(benchmark::State& state) {
  SceneFrame& frame = TheSceneFrame();
  frame.Draw();  // rasterizes the texts into the cache
  for (auto _ : state) frame.Draw();
  if (const char* path = std::getenv("SCENE_BENCH_PNG")) frame.renderer->SavePng(path);
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond);

void BM_BareSdlFrame(benchmark::State& state) {
  const Layout& layout = TheLayout();
  SurfacePtr target = SdlSurface::CreateRgba(kOutput.width, kOutput.height);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
  auto upload = [&](const PixelImage& image) {
    SurfacePtr surface = SdlSurface::FromImage(image);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface.get());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
  };
  std::vector<SDL_Texture*> pictures, labels;
  for (const PixelImage& image : layout.pictures) pictures.push_back(upload(image));
  // The very pixels the scene's texts draw: same rasterizer, style and scale.
  const float k = static_cast<float>(kOutput.width) / kCanvas.x;
  for (Text* text : TheSceneFrame().texts) {
    SDL_Texture* texture = upload(Fonts().Rasterize(text->GetText(), text->Style(), k));
    SDL_SetTextureColorMod(texture, static_cast<uint8_t>(kInk.r * 255), static_cast<uint8_t>(kInk.g * 255),
                           static_cast<uint8_t>(kInk.b * 255));
    labels.push_back(texture);
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 245, 237, 217, 255);
    SDL_RenderClear(renderer);
    for (const Layout::Sprite& s : layout.sprites) {
      const float size = kPictureSize * s.scale * k;
      const SDL_FRect dst{s.centre.x * k - size / 2, (kCanvas.y - s.centre.y) * k - size / 2, size, size};
      SDL_RenderCopyExF(renderer, pictures[s.picture], nullptr, &dst, -s.degrees, nullptr, SDL_FLIP_NONE);
    }
    for (size_t i = 0; i < labels.size(); ++i) {
      int w = 0, h = 0;
      SDL_QueryTexture(labels[i], nullptr, nullptr, &w, &h);
      const Vec2 p = layout.labels[i].lowerLeft;
      const SDL_FRect dst{p.x * k, (kCanvas.y - p.y) * k - h, float(w), float(h)};
      SDL_RenderCopyExF(renderer, labels[i], nullptr, &dst, 0, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderFlush(renderer);
  }
  for (SDL_Texture* texture : pictures) SDL_DestroyTexture(texture);
  for (SDL_Texture* texture : labels) SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMillisecond);

// The usual table, then the scene's CPU time per frame over bare SDL's.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) cpuPerFrame_[run.benchmark_name()] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double scene = cpuPerFrame_["BM_SceneFrame"], bare = cpuPerFrame_["BM_BareSdlFrame"];
    if (scene > 0 && bare > 0)
      std::printf("scene %.3f ms, bare SDL %.3f ms per frame: ratio %.2f (target 1.5 or less)\n", scene, bare,
                  scene / bare);
  }

 private:
  std::map<std::string, double> cpuPerFrame_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

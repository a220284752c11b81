#include "platform/engine/Engine.h"

#include "platform/assets/AssetLoader.h"
#include "platform/audio/MixerLibrary.h"
#include "platform/core/ClockTimeSource.h"
#include "platform/core/Log.h"
#include "platform/core/SystemClock.h"
#include "platform/core/Threads.h"
#include "platform/core/VirtualClock.h"
#include "platform/render/WindowRenderer.h"
#include "platform/scene/SceneComponents.h"
#include "platform/store/MemoryPreferenceStore.h"
#ifdef __EMSCRIPTEN__
#include "platform/store/BrowserPreferenceStore.h"

#include <emscripten.h>
#else
#include "platform/store/SqlitePreferenceStore.h"
#endif
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/UiComponents.h"

#include <future>
#include <SDL.h>
#include <malloc.h>

#include <cstdio>
#include <iostream>
#include <system_error>

#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAME_CLANG_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef GAME_CLANG_ADDRESS_SANITIZER
#define GAME_CLANG_ADDRESS_SANITIZER 0
#endif

#ifndef GAME_VERSION
#define GAME_VERSION "0.0.0"
#endif

namespace platform {
namespace {

// The text rasterizer while its fonts load on another thread: the first text
// measured or drawn waits for them, so the boot's first stages (tables,
// prefabs without text) run meanwhile. Used on the main thread only, as the
// rasterizer it stands for.
class FontsOnTheirWay final : public TextRasterizer {
 public:
  explicit FontsOnTheirWay(std::future<std::unique_ptr<TextRasterizer>> loading) : loading_(std::move(loading)) {}
  Vec2 Measure(std::string_view utf8, const TextStyle& style) override { return Ready().Measure(utf8, style); }
  PixelImage Rasterize(std::string_view utf8, const TextStyle& style, float scale) override {
    return Ready().Rasterize(utf8, style, scale);
  }

 private:
  TextRasterizer& Ready() {
    if (!ready_) ready_ = loading_.get();
    return *ready_;
  }
  std::future<std::unique_ptr<TextRasterizer>> loading_;
  std::unique_ptr<TextRasterizer> ready_;
};

// Allocations from this size up are mapped apart and given back when freed.
constexpr int kLargeAllocation = 1 << 20;

// On a thread of its own, or where no thread can be started, when first waited for.
constexpr std::launch kBesideTheStart =
    kThreadsAvailable ? std::launch::async | std::launch::deferred : std::launch::deferred;
// The sound device: on a thread where there are threads, except in the
// browser, whose Web Audio only the page's own thread reaches.
#ifdef __EMSCRIPTEN__
constexpr std::launch kAudioOpening = std::launch::deferred;
#else
constexpr std::launch kAudioOpening = kThreadsAvailable ? std::launch::async : std::launch::deferred;
#endif

}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)), camera_({}, options_.canvasSize) {
  // Pictures are large and short-lived on their way to a texture, and decoded on
  // another thread: with the allocator's moving threshold their freed buffers
  // stay with the process. A fixed threshold maps each one apart and gives it
  // back when it is freed.
  mallopt(M_MMAP_THRESHOLD, kLargeAllocation);
  OpenLogFile();
  if (!options_.settingsFile.empty()) settings_.Load(options_.settingsFile);
  if (options_.clock == ClockKind::Virtual)
    clock_ = std::make_unique<VirtualClock>();
  else
    clock_ = std::make_unique<SystemClock>();
  if (options_.deviceClockStart) {
    DateTime::SetTimeSource(std::make_shared<ClockTimeSource>(*options_.deviceClockStart, *clock_));
    ownsTimeSource_ = true;
  }
  // Opening the sound device takes a good part of a window's start (failing
  // to open one, where there is none, longer still): it opens on a thread
  // while the window, the renderer and the fonts are made.
  // Without threads it opens in place, after the renderer.
  std::future<std::unique_ptr<AudioDevice>> audio;
  if (!options_.headless)
    audio = std::async(kAudioOpening, [] { return CreateAudioDevice(MixerLibrary::kDefaultName); });
  // The fonts (their tables parsed, the faces probed) and the player's store
  // (a new player's first start syncs it to disk several times) need neither
  // the renderer nor each other: each is made on a thread of its own while
  // the window and its renderer are (or, headless, the other one is), and
  // the fonts until the first text needs them.
  if (options_.fakeText) {
    text_ = CreateFakeTextRasterizer();
  } else {
    text_ = std::make_unique<FontsOnTheirWay>(
        std::async(kBesideTheStart, [this] { return CreateTextRasterizer(options_.fonts); }));
  }
  storeOpening_ = std::async(kBesideTheStart, [this] { MakeStore(); });
  MakeRenderer();
  ui_ = std::make_unique<UiContext>(*renderer_, *text_);
  audio_ = options_.headless ? CreateSilentAudioDevice() : audio.get();
  assets_ = std::make_unique<AssetLoader>(options_.assetRoot, renderer_.get(), audio_.get());
  assets_->UseHalfPictures(HalfPicturesSuffice());
  ui_->SetSpriteResolver([this](std::string_view name) { return ResolveSprite(name); });
  http_ = std::make_unique<HttpClient>();
  RegisterSceneComponents(registry_);
  RegisterUiComponents(registry_, *ui_);
  routines_ = std::make_unique<RoutineRunner>(clock_->GameTime(), clock_->RealTime());
  tweens_ = std::make_unique<Tweener>();
  scenes_ = std::make_unique<SceneManager>();
  input_ = std::make_unique<Input>(*scenes_, camera_);

  previousCamera_ = Camera::Main();
  Camera::SetMain(&camera_);
  if (current_) Log::Warning("a second engine was made while one runs; Engine::Get answers the new one");
  previous_ = current_;
  current_ = this;
  SetSleepTimeout(kSleepNever);
  Log::Info("engine {} started ({}, canvas {}x{}, output {}x{})", Version(),
            options_.headless ? "headless" : "window", options_.canvasSize.x, options_.canvasSize.y,
            renderer_->OutputSize().width, renderer_->OutputSize().height);
}

Engine::~Engine() {
  // Routines and tweens may point into the scene tree: stop them before it goes.
  routines_->StopAll();
  tweens_->KillAll();
  input_.reset();
  scenes_.reset();
  if (current_ == this) current_ = previous_;
  if (Camera::Main() == &camera_) Camera::SetMain(previousCamera_);
  // The source reads this engine's clock: back to the system clock.
  if (ownsTimeSource_) DateTime::SetTimeSource(nullptr);
}

void Engine::SetNetworkReachable(bool reachable) {
  reachability_.SetReachable(reachable);
  http_->SetOffline(!reachable);
}

std::string Engine::Version() {
  return GAME_VERSION;
}

void Engine::OpenLogFile() {
  if (options_.dataDirectory.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(options_.dataDirectory, error);
  if (error) {
    Log::Warning("cannot make the data directory {}: {}", options_.dataDirectory.string(), error.message());
    return;
  }
  Log::OpenFile(options_.dataDirectory / "game.log");
}

bool Engine::HalfPicturesSuffice() const {
  // A picture drawn full-canvas-size on an output of half the canvas's pixels
  // or fewer shows no more than its half-size twin holds.
  if (options_.halfPicturesAlways) return true;
  const RendererSize output = renderer_->OutputSize();
  const Vec2 canvas = options_.canvasSize;
  return output.width > 0 && output.height > 0 && output.width * 2 <= canvas.x && output.height * 2 <= canvas.y;
}

void Engine::MakeRenderer() {
  if (!options_.headless) {
    if (auto window = CreateWindowRenderer(options_.windowTitle, options_.windowSize)) {
      window_ = window.get();
      renderer_ = std::move(window);
    } else {
      Log::Error("no window could be opened; drawing offscreen instead");
    }
  }
  if (!renderer_) renderer_ = CreateOffscreenRenderer(options_.windowSize);
  if (!renderer_) {
    Log::Error("no offscreen surface either; nothing will be drawn");
    renderer_ = CreateNullRenderer();
  }
  renderer_->SetCanvasSize(options_.canvasSize);
  if (window_) {
    RendererSize size = window_->WindowSize();
    camera_.SetScreenSize({static_cast<float>(size.width), static_cast<float>(size.height)});
  } else {
    RendererSize size = renderer_->OutputSize();
    camera_.SetScreenSize({static_cast<float>(size.width), static_cast<float>(size.height)});
  }
}

PreferenceStore& Engine::Prefs() {
  if (storeOpening_.valid()) storeOpening_.get();
  return *store_;
}

void Engine::MakeStore() {
#ifdef __EMSCRIPTEN__
  if (options_.store == StoreKind::Browser) {
    store_ = std::make_unique<BrowserPreferenceStore>();
    return;
  }
#else
  if (options_.store == StoreKind::Browser) Log::Warning("no browser here: preferences are kept in memory only");
#endif
  if (options_.store == StoreKind::Sqlite) {
#ifdef __EMSCRIPTEN__
    Log::Warning("no SQLite in the browser: preferences are kept in memory only");
#else
    if (options_.dataDirectory.empty()) {
      Log::Warning("no data directory: preferences are kept in memory only");
    } else {
      // Kept even when it could not be opened: it then holds the values in
      // memory and every save point fails, logged, instead of seeming to work.
      store_ =
          std::make_unique<SqlitePreferenceStore>(options_.dataDirectory / SqlitePreferenceStore::kFileName);
      return;
    }
#endif
  }
  store_ = std::make_unique<MemoryPreferenceStore>();
}

SpriteRef Engine::ResolveSprite(std::string_view name) {
  // "Atlas/sprite" names a sprite of "Assets/ResourcesTemp/Atlas/Atlas.spriteatlas";
  // a name that is itself an address ("Assets/...") is a single picture.
  if (name.starts_with("Assets/")) {
    auto sprite = assets_->Load<SpriteRef>(name);
    return sprite.Ok() ? *sprite.value : nullptr;
  }
  size_t slash = name.find('/');
  if (slash == std::string_view::npos) return nullptr;
  auto atlas = assets_->Load<SpriteAtlasRef>(
      fmt::format("Assets/ResourcesTemp/Atlas/{}.spriteatlas", name.substr(0, slash)));
  return atlas.Ok() && *atlas.value ? (*atlas.value)->GetSprite(name.substr(slash + 1)) : nullptr;
}

void Engine::AdvanceClock() {
  if (auto* manual = dynamic_cast<VirtualClock*>(clock_.get()))
    manual->Advance(kFrameSeconds);
  else
    static_cast<SystemClock&>(*clock_).Tick();
}

void Engine::FirstScreenReady() {
  if (firstScreenReady_) return;
  firstScreenReady_ = true;
  if (window_)
    Log::Info("first screen ready {:.0f} ms after the engine began",
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count());
}

bool Engine::Rushing() {
  if (!window_ || firstScreenReady_) return false;
  if (std::chrono::steady_clock::now() - started_ < kBootRush) return true;
  FirstScreenReady();  // a long boot: its loading view is drawn from now on
  return false;
}

void Engine::RunFrame() {
  const bool rushing = Rushing();
  rushedLast_ = rushing;
  AdvanceClock();
  const float dt = static_cast<float>(clock_->DeltaTime());
  PollWindowEvents();
  DispatchPointers();
  input_->Update(dt);
  scenes_->UpdatePhase(dt);
  routines_->Update(clock_->GameTime(), clock_->RealTime());
  tweens_->Update(dt);
  scenes_->LateUpdatePhase(dt);
  routines_->EndOfFrame();
  scenes_->EndOfFrame();
  http_->Poll();
  const size_t loads = CompleteLoads(rushing);
  Layout();
  // A boot frame is not drawn; without a load to complete it lets the other
  // threads (a picture's decoding, the sound device's opening) go on.
  if (rushing) {
    if (loads == 0) SDL_Delay(1);
    return;
  }
  // Headless frames are not drawn: Screenshot draws the one it needs.
  if (window_) {
    Draw();
    renderer_->EndFrame();
  }
}

size_t Engine::CompleteLoads(bool rushing) {
  // A routine that awaited a load goes on as soon as the load completes, and
  // the load it asks for next completes in the same frame if it is ready, so
  // that a chain of loads (the boot's) costs a frame per few loads rather than
  // one each. A window also stops at the time budget; a headless frame counts
  // only rounds, so that a run plays the same every time. A window's boot
  // goes on while loads complete.
  const auto start = std::chrono::steady_clock::now();
  size_t completed = 0;
  for (int round = 0; rushing || round < kLoadRoundsPerFrame; ++round) {
    const size_t done = assets_->Update();
    if (done == 0) break;
    completed += done;
    routines_->ResumeWoken();
    if (!rushing && window_ && std::chrono::steady_clock::now() - start > kLoadBudget) break;
  }
  return completed;
}

#ifdef __EMSCRIPTEN__
void Engine::Run() {
  // The browser calls the frame at its display's rate (requestAnimationFrame)
  // and Run answers at once: the page's event loop must go on. The engine
  // lives as long as the page; a quit stops the frames.
  emscripten_set_main_loop_arg(
      [](void* engine) {
        auto* self = static_cast<Engine*>(engine);
        if (self->quitting_) return emscripten_cancel_main_loop();
        self->RunFrame();
      },
      this, 0, false);
}
#else
void Engine::Run() {
  using Clock = std::chrono::steady_clock;
  const auto frame =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
  auto next = Clock::now();
  while (!quitting_) {
    RunFrame();
    if (rushedLast_) {  // the boot's frames do not wait
      next = Clock::now();
      continue;
    }
    // vsync usually paces the loop; this keeps 60 a second where it does not.
    next += frame;
    auto now = Clock::now();
    if (next > now)
      SDL_Delay(
          static_cast<Uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count()));
    else
      next = now;
  }
}
#endif

void Engine::PollWindowEvents() {
  if (!window_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleWindowEvent(event);
}

void Engine::HandleWindowEvent(const SDL_Event& event) {
  const bool ctrl = (SDL_GetModState() & KMOD_CTRL) != 0;
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      Quit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetApplicationPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetApplicationPaused(false);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          camera_.SetScreenSize(
              {static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)});
          assets_->UseHalfPictures(HalfPicturesSuffice());  // for the pictures loaded from now on
          window_->Invalidate();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          window_->Invalidate();  // what the window showed may be gone
          break;
        case SDL_WINDOWEVENT_SHOWN:
#ifdef __EMSCRIPTEN__
          SetApplicationPaused(false);
#endif
          window_->Invalidate();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          SetApplicationPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          SetApplicationPaused(false);
          window_->Invalidate();
          break;
#ifdef __EMSCRIPTEN__
        // The page hidden (another tab, the phone locked, the browser sent
        // away) is the application going to the background.
        case SDL_WINDOWEVENT_HIDDEN:
          SetApplicationPaused(true);
          break;
#endif
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetApplicationFocused(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          SetApplicationFocused(false);
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events too; their mouse copies would press twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      QueuePointer({event.type == SDL_MOUSEBUTTONDOWN ? PointerKind::MouseDown : PointerKind::MouseUp,
                    {static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                    0,
                    0,
                    ctrl});
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      QueuePointer(
          {PointerKind::MouseMove, {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}});
      break;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      QueuePointer({PointerKind::Wheel,
                    {static_cast<float>(x), static_cast<float>(y)},
                    0,
                    static_cast<float>(event.wheel.y)});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const PointerKind kind = event.type == SDL_FINGERDOWN ? PointerKind::TouchDown
                               : event.type == SDL_FINGERUP ? PointerKind::TouchUp
                                                            : PointerKind::TouchMove;
      // Finger positions are 0..1 across the window.
      const Vec2 screen = camera_.ScreenSize();
      QueuePointer({kind,
                    {event.tfinger.x * screen.x, event.tfinger.y * screen.y},
                    static_cast<int>(event.tfinger.fingerId)});
      break;
    }
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
    case SDL_KEYDOWN:
      HandleTextEvent(event);
      break;
    default:
      break;
  }
}

void Engine::HandleTextEvent(const SDL_Event& event) {
  InputField* field = nullptr;
  for (InputField* candidate : scenes_->FindObjectsOfType<InputField>())
    if (candidate->IsFocused()) field = candidate;
  if (!field) return;
  if (event.type == SDL_TEXTINPUT) return field->ReceiveTextInput(event.text.text);
  if (event.type == SDL_TEXTEDITING) return field->ReceiveComposition(event.edit.text);
  switch (event.key.keysym.sym) {
    case SDLK_BACKSPACE:
      return field->ReceiveKey(EditKey::Backspace);
    case SDLK_DELETE:
      return field->ReceiveKey(EditKey::Delete);
    case SDLK_LEFT:
      return field->ReceiveKey(EditKey::Left);
    case SDLK_RIGHT:
      return field->ReceiveKey(EditKey::Right);
    case SDLK_HOME:
      return field->ReceiveKey(EditKey::Home);
    case SDLK_END:
      return field->ReceiveKey(EditKey::End);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return field->ReceiveKey(EditKey::Return);
    default:
      return;
  }
}

void Engine::DispatchPointers() {
  // Handlers may queue more (a scripted drag does); those wait for the next frame.
  std::vector<PointerAction> queue;
  queue.swap(pointerQueue_);
  for (const PointerAction& a : queue) {
    switch (a.kind) {
      case PointerKind::MouseDown:
        input_->MouseDown(a.position, a.ctrl);
        break;
      case PointerKind::MouseMove:
        input_->MouseMove(a.position);
        break;
      case PointerKind::MouseUp:
        input_->MouseUp(a.position);
        break;
      case PointerKind::Wheel:
        input_->MouseWheel(a.wheel, a.position);
        break;
      case PointerKind::TouchDown:
        input_->TouchDown(a.finger, a.position);
        break;
      case PointerKind::TouchMove:
        input_->TouchMove(a.finger, a.position);
        break;
      case PointerKind::TouchUp:
        input_->TouchUp(a.finger, a.position);
        break;
    }
  }
}

void Engine::Layout() {
  frameRoots_.clear();
  scenes_->AppendRootsInDrawOrder(frameRoots_);
  LayoutRebuilder::Run(frameRoots_);
  for (const auto& pass : layoutPasses_) pass();
}

void Engine::Draw() {
  renderer_->BeginFrame(Color::Black());
  frameRoots_.clear();
  scenes_->AppendRootsInDrawOrder(frameRoots_);
  sceneRenderer_.Render(*renderer_, frameRoots_);
}

void Engine::SetApplicationPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  Log::Info("application {}", paused ? "paused" : "resumed");
  // Game-time tweens and routines stand still while the application is away:
  // the game takes the time away itself, once, when it comes back.
  clock_->SetPaused(paused);
  // A phone's loop sleeps in the background, so the next frame would measure
  // the whole time away: it starts at the resume instead.
  if (auto* system = dynamic_cast<SystemClock*>(clock_.get()); system && !paused) system->Restart();
  scenes_->ApplicationPause(paused);
  if (paused) Prefs().Flush();
}

void Engine::SetApplicationFocused(bool focused) {
  scenes_->ApplicationFocus(focused);
}

void Engine::Quit() {
  if (quitting_) return;
  quitting_ = true;
  Log::Info("application quitting after {} frames ({:.1f} s)", clock_->FrameCount(), clock_->RealTime());
  scenes_->ApplicationQuit();
  Prefs().Flush();
}

void Engine::EndProcess(int code) {
#if defined(__EMSCRIPTEN__) || defined(__SANITIZE_ADDRESS__) || GAME_CLANG_ADDRESS_SANITIZER
  (void)code;
#else
  Quit();
  // Closing the store finishes its work on disk (its log folded into the file).
  PreferenceStore& store = Prefs();
  if (store.HasPendingChanges()) store.Flush();
  store_.reset();
  Log::Info("process ends with {}", code);
  Log::Flush();
  std::fflush(nullptr);
  std::cout.flush();
  std::cerr.flush();
  _exit(code);
#endif
}

void Engine::SetSleepTimeout(int seconds) {
  sleepTimeout_ = seconds;
  if (!window_) return;
  if (seconds == kSleepNever)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

bool Engine::Screenshot(const std::filesystem::path& file) {
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error) {
    Log::Error("cannot make the folder for screenshot {}: {}", file.string(), error.message());
    return false;
  }
  Layout();
  Draw();
  if (window_) return renderer_->SavePng(file);  // the back buffer, before presenting
  renderer_->EndFrame();
  return renderer_->SavePng(file);
}

}  // namespace platform

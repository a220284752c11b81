// Engine: owns the engine services and runs the frame loop (the game loop
// pattern), and is the one service locator the game reaches them through.
//
//   platform::EngineOptions options;
//   options.headless = true;
//   options.clock = platform::ClockKind::Virtual;
//   platform::Engine engine(options);
//   engine.Scenes().RegisterScene("Main", [](platform::Scene& s) { ... });
//   engine.Scenes().LoadScene("Main");
//   for (int i = 0; i < 60; ++i) engine.RunFrame();   // one game second
//   engine.Screenshot("shot.png");
//   // anywhere in game code:
//   platform::Engine::Get()->Routines().Start(YieldMatching());
//
// One frame, in this order: poll window events (quit, resize, pause; typed
// text and editing keys go to the focused input field); dispatch queued
// pointer events to Input; component Start/Update (animators step here);
// routines; tweens; LateUpdate; end-of-frame routines; destroyed nodes freed
// and a requested scene load; HTTP answers; asset loads (with the routines
// that awaited them, round after round while loads are ready); layout (layout
// groups and fitters, then the passes added); draw and present. Headless
// frames are not drawn: Screenshot draws the one it needs. A window's frames
// before the game's first screen is ready are not drawn either, nor paced
// (see FirstScreenReady).
//
// Services are made in dependency order (log file, settings, clock,
// renderer, text, interface context, audio, assets, store, HTTP,
// reachability, component registry, camera, routines, tweens, scenes, input)
// and destroyed in reverse, after routines are stopped and tweens killed, so
// scenes go first while everything their last hooks may touch is alive.
//
// Going to the background and quitting are save points: the components'
// hooks run, then the preference store is flushed.
#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/core/Clock.h"
#include "platform/core/Settings.h"
#include "platform/engine/EngineOptions.h"
#include "platform/engine/PointerAction.h"
#include "platform/input/Input.h"
#include "platform/net/HttpClient.h"
#include "platform/net/InternetReachability.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRasterizer.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/scene/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneRenderer.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/UiContext.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

union SDL_Event;

namespace platform {

class AssetLoader;
class WindowRenderer;

class Engine {
 public:
  // Sleep time-out value meaning the screen never dims or sleeps.
  static constexpr int kSleepNever = -1;
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  // Rounds of asset loads one frame completes at most, and the time a window's
  // frame gives them.
  static constexpr int kLoadRoundsPerFrame = 8;
  static constexpr std::chrono::milliseconds kLoadBudget{6};

  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine; nullptr when none exists.
  static Engine* Get() { return current_; }
  // The application version, from the build.
  static std::string Version();

  const EngineOptions& Options() const { return options_; }
  // False when a window was asked for but none could be opened (logged).
  bool HasWindow() const { return window_ != nullptr; }

  Settings& GetSettings() { return settings_; }
  EngineClock& Clock() { return *clock_; }
  Renderer& GetRenderer() { return *renderer_; }
  TextRasterizer& Text() { return *text_; }
  // What interface elements draw with; sprite names resolve through the asset loader.
  UiContext& Ui() { return *ui_; }
  AudioDevice& Audio() { return *audio_; }
  AssetLoader& Assets() { return *assets_; }
  // Opened on a thread while the engine starts: the first call waits for it.
  PreferenceStore& Prefs();
  HttpClient& Http() { return *http_; }
  InternetReachability& Reachability() { return reachability_; }
  // The device's network switched on or off: reachability and every HTTP request.
  void SetNetworkReachable(bool reachable);
  ComponentRegistry& Components() { return registry_; }
  Camera& MainCamera() { return camera_; }
  RoutineRunner& Routines() { return *routines_; }
  Tweener& Tweens() { return *tweens_; }
  SceneManager& Scenes() { return *scenes_; }
  Input& GetInput() { return *input_; }

  // A window's boot runs its frames back to back until the game's first
  // screen is ready: they complete every load that is ready (no time budget),
  // are not drawn and do not wait for the next frame's time, so that a boot of
  // many loads takes the time of its work rather than a frame per few loads.
  // The game calls FirstScreenReady once it is; a boot that takes longer than
  // kBootRush is drawn and paced from then on (its loading view shows).
  // Headless frames are never drawn nor paced, so nothing changes there.
  static constexpr std::chrono::milliseconds kBootRush{300};
  void FirstScreenReady();
  bool IsFirstScreenReady() const { return firstScreenReady_; }

  // One whole frame (see the top of this file).
  void RunFrame();
  // Frames at 60 a second until quit (window runs); returns after the quit save point.
  void Run();

  // Handed to Input in the next frame's dispatch step.
  void QueuePointer(const PointerAction& action) { pointerQueue_.push_back(action); }
  // Runs after the layout groups and before drawing, every frame, in the order added.
  void AddLayoutPass(std::function<void()> pass) { layoutPasses_.push_back(std::move(pass)); }

  // The application going to the background (true) or back (false). A repeat
  // of the current state is ignored. Going to the background is a save point.
  void SetApplicationPaused(bool paused);
  bool IsApplicationPaused() const { return paused_; }
  void SetApplicationFocused(bool focused);
  // The quit save point; later calls do nothing. Run returns after it.
  void Quit();
  bool IsQuitting() const { return quitting_; }
  // What the process should exit with once it ends: 0 unless something set
  // a failure (a boot that could not finish), whoever closes it.
  void SetExitCode(int code) { exitCode_ = code; }
  int ExitCode() const { return exitCode_; }
  // Ends the process with `code` once everything the player keeps is on disk,
  // without tearing the engine down: the quit save point (if Quit has not
  // run), the store closed, the log and the standard streams flushed, then
  // _exit. What is left (scenes, textures, fonts, threads, mapped libraries)
  // is memory the system takes back faster than the teardown gives it back
  // (1.5-2 ms of a 35 ms headless start). Returns, doing nothing, in a build that
  // checks its teardown (address sanitizer) or has no process to end (the
  // browser): the caller then returns as usual.
  //
  //   game.Quit();
  //   engine.EndProcess(code);
  //   return code;
  void EndProcess(int code);

  // kSleepNever keeps the screen awake (the screensaver is disabled).
  void SetSleepTimeout(int seconds);
  int SleepTimeout() const { return sleepTimeout_; }

  // Draws the current state and writes it as PNG; false (logged) on failure.
  bool Screenshot(const std::filesystem::path& file);

 private:
  void OpenLogFile();
  // Whether the output is small enough for the pictures' half-size twins.
  bool HalfPicturesSuffice() const;
  void MakeRenderer();
  void MakeStore();
  SpriteRef ResolveSprite(std::string_view name);
  void AdvanceClock();
  void PollWindowEvents();
  void HandleWindowEvent(const SDL_Event& event);
  // Typed text, IME composition and editing keys go to the focused input field.
  void HandleTextEvent(const SDL_Event& event);
  void DispatchPointers();
  // Whether this frame belongs to a window's boot (see FirstScreenReady).
  bool Rushing();
  // How many loads it completed.
  size_t CompleteLoads(bool rushing);
  void Layout();
  void Draw();

  EngineOptions options_;
  Settings settings_;
  std::unique_ptr<EngineClock> clock_;
  WindowRenderer* window_ = nullptr;  // renderer_ when it is a window
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<TextRasterizer> text_;
  std::unique_ptr<UiContext> ui_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<AssetLoader> assets_;
  std::unique_ptr<PreferenceStore> store_;
  std::future<void> storeOpening_;  // after store_: waits for the opening before store_ goes
  std::unique_ptr<HttpClient> http_;
  InternetReachability reachability_;
  ComponentRegistry registry_;
  Camera camera_;
  std::unique_ptr<RoutineRunner> routines_;
  std::unique_ptr<Tweener> tweens_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Input> input_;
  SceneRenderer sceneRenderer_;

  std::vector<PointerAction> pointerQueue_;
  std::vector<std::function<void()>> layoutPasses_;
  std::vector<Node*> frameRoots_;  // the roots laid out and drawn this frame, kept to reuse
  int sleepTimeout_ = kSleepNever;
  bool paused_ = false;
  bool quitting_ = false;
  int exitCode_ = 0;
  bool firstScreenReady_ = false;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  bool rushedLast_ = false;  // the last frame belonged to the boot's rush

  Engine* previous_ = nullptr;
  bool ownsTimeSource_ = false;
  Camera* previousCamera_ = nullptr;
  static inline Engine* current_ = nullptr;
};

}  // namespace platform

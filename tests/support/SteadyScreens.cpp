#include "SteadyScreens.h"

#include "platform/engine/Engine.h"

#include <cmath>
#include <memory>
#include <optional>

namespace {

bool Expect(platform::GameHarness& game, const std::string& path, std::string& missing) {
  if (game.IsVisible(path).value_or(false)) return true;
  missing = path + " is not on the screen";
  return false;
}

// A new player's first start: the sign-in is closed, the welcome read, the
// forced tap on the cases tab given and the follow-up guide skipped.
bool PastTheWelcome(platform::GameHarness& game, std::string& missing) {
  for (int i = 0; i < 100 && !game.IsVisible("**/UISevenDayView/**/btnClose").value_or(false); ++i)
    game.AdvanceSeconds(0.1);
  game.AdvanceSeconds(0.5);  // the box opens
  if (!game.Tap("**/UISevenDayView/**/btnClose")) return Expect(game, "**/UISevenDayView/**/btnClose", missing);
  game.AdvanceSeconds(1.2);
  for (const char* path : {"**/UIGuideView/**/picTalk", "**/UIMainView/**/togStory", "**/UIGuideView/btnSkip"}) {
    if (!game.Tap(path)) return Expect(game, path, missing);
    game.AdvanceSeconds(0.3);
  }
  game.AdvanceSeconds(0.2);
  return true;
}

bool MainView(platform::GameHarness& game, std::string& missing) {
  if (!PastTheWelcome(game, missing)) return false;
  game.AdvanceSeconds(3);
  return Expect(game, "Canvas/UIRoot/UIMainView", missing);
}

// The first chapter's opening: the narrator's first line is still being typed.
bool DialogueLine(platform::GameHarness& game, std::string& missing) {
  if (!PastTheWelcome(game, missing)) return false;
  game.AdvanceSeconds(1);
  if (!game.Tap("**/UIMainStoryView/**/btnStart")) return Expect(game, "**/UIMainStoryView/**/btnStart", missing);
  game.AdvanceSeconds(4);
  return Expect(game, "**/UIOperaView", missing);
}

// Level 101: three taps beside the differences cost a time penalty, then the
// hint is bought and flies to a difference.
bool HintFlying(platform::GameHarness& game, std::string& missing) {
  game.AdvanceSeconds(2);
  if (!Expect(game, "**/UIBattleView", missing)) return false;
  for (int i = 0; i < 3; ++i) {
    game.Tap("**/UIBattleView/**/lblFoundText");  // the bar over the pictures: a wrong tap
    game.AdvanceFrames(2);
  }
  game.Tap("**/UIBattleView/**/btnProp");
  return true;
}

// The chapter's search game, zoomed in, with a finger down on the scene at `finger`.
bool SearchScene(platform::GameHarness& game, std::string& missing, platform::Vec2& finger) {
  if (!PastTheWelcome(game, missing)) return false;
  game.AdvanceSeconds(1);
  if (!game.Tap("**/UIMainStoryView/**/btnSearch")) return Expect(game, "**/UIMainStoryView/**/btnSearch", missing);
  game.AdvanceSeconds(3);
  if (!Expect(game, "**/UIBattleView/**/groupSearch", missing)) return false;
  game.Tap("**/GroupMask/Drag");
  game.AdvanceSeconds(0.5);
  game.Pinch("**/GroupMask", 240);
  game.AdvanceSeconds(0.5);
  std::optional<platform::Vec2> centre = game.ScreenCentre("**/GroupMask");
  if (!centre) return Expect(game, "**/GroupMask", missing);
  finger = *centre;
  game.Pointer(platform::PointerKind::MouseDown, finger);
  game.AdvanceFrames(1);
  return true;
}

// The held finger circles from where it went down, so every frame pans.
void Pan(platform::GameHarness& game, platform::Vec2 finger, int frame) {
  const float angle = static_cast<float>(frame) / 20.f;
  game.Pointer(platform::PointerKind::MouseMove,
               {finger.x + 120 * std::sin(angle), finger.y + 160 * (1 - std::cos(angle))});
}

void Nothing(platform::GameHarness&, int) {}

}  // namespace

std::vector<SteadyScreen> SteadyScreens() {
  auto finger = std::make_shared<platform::Vec2>();
  return {
      {"main view, idle", GameStart{}, MainView, Nothing, 600},
      {"dialogue line being typed", GameStart{}, DialogueLine, Nothing, 40},
      {"find round, hint flying", GameStart{.playLevel = 101}, HintFlying, Nothing, 30},
      {"search scene, zoomed and panned", GameStart{},
       [finger](platform::GameHarness& game, std::string& missing) { return SearchScene(game, missing, *finger); },
       [finger](platform::GameHarness& game, int frame) { Pan(game, *finger, frame); }, 300},
  };
}

std::unique_ptr<platform::GameHarness> PlayToSteady(const SteadyScreen& screen, const std::filesystem::path& assets,
                                                   const std::filesystem::path& data, std::string& missing) {
  std::filesystem::remove_all(data);
  platform::HarnessOptions options;
  options.dataDirectory = data;
  options.assetRoot = assets;
  options.firstScene = [start = screen.start](platform::Engine& engine) { BootGame(engine, start); };
  auto game = std::make_unique<platform::GameHarness>(options);
  if (!screen.reach(*game, missing)) return nullptr;
  for (int frame = 0; frame < SteadyScreen::kWarmUpFrames; ++frame) {
    screen.during(*game, frame);
    game->AdvanceFrames(1);
  }
  return game;
}

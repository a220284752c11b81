// The interface framework through a headless engine: views load from the
// templates in content/views/ui (copied into a scratch asset root), boxes are
// tapped through the real input path, time moves by whole frames.
#include "UiRootScene.h"
#include "foundation/ResourcesManager.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/harness/GameHarness.h"
#include "platform/render/ImageFile.h"
#include "platform/routine/Task.h"
#include "tables/DataModuleManger.h"
#include "ui/PopupBoxManager.h"
#include "ui/SlicedSprites.h"
#include "ui/UIComponents.h"
#include "ui/UILoadingView.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Without the variable the path is relative to the working directory, so the tests also run by
// hand from the top of the source tree.
fs::path SourceDir() {
  const char* dir = std::getenv("GAME_SOURCE_DIR");
  return dir ? fs::path(dir) : fs::path(".");
}
fs::path BinaryDir() {
  const char* dir = std::getenv("GAME_BINARY_DIR");
  return dir ? fs::path(dir) : fs::path(".");
}
// Relative on purpose: it is appended both to the scratch asset root and to the build's assets
// folder, which share this layout.
const fs::path kTemp = "Assets/ResourcesTemp";

// Makes the missing parent folders first, so callers can name a file anywhere under a new root.
void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// What the test views saw, in order.
std::vector<std::string> journal;

// A view with an animator or without, recording its hooks.
class TestView : public UIBase {
 public:
  // Records the number of arguments, not their values, so opening with two values gives "Open:2".
  void Open(const UIValues& values) override { journal.push_back("Open:" + std::to_string(values.size())); }
  void OnDisActive() override { journal.push_back("OnDisActive"); }
  void Close() override { journal.push_back("Close"); }
};
class PlainView : public TestView {
 public:
  // Must agree with the name registered in Boot and with the template file written by
  // MakeAssetRoot. A view registered without a template fails to load, as MissingView shows.
  static constexpr const char* ClassName = "PlainView";
};
class AnimatedView : public TestView {
 public:
  static constexpr const char* ClassName = "AnimatedView";
};
class BindingView : public UIBase {
 public:
  static constexpr const char* ClassName = "BindingView";
  // Bind ties a pointer to a child's name. The template made by StretchedView has a child lblHere
  // but none called lblGone, so one load covers both a binding that is found and one that stays
  // null and is logged.
  BindingView() {
    Bind(lblHere, "lblHere");
    Bind(lblGone, "lblGone");
  }
  platform::Text* lblHere = nullptr;
  platform::Text* lblGone = nullptr;
};
// Registered in Boot like the others but given no template, so opening it takes the path of a
// failed load.
class MissingView : public UIBase {
 public:
  static constexpr const char* ClassName = "MissingView";
};

// Builds the smallest template the tests need: a root stretched over its parent by anchors from 0
// to 1, the view component, a close mask that starts inactive, and one text child. The type name
// serves as both node name and component type.
nlohmann::json StretchedView(const std::string& type, bool animated, bool autoClose) {
  // In these braces a list of pairs that each start with a string becomes an object, and the
  // additional pair of braces around it makes an array. Dropping one would turn the component or
  // child list into a plain object.
  nlohmann::json view = {
      {"name", type},
      {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}},
      {"components", {{{"type", type}, {"IsAutoPlayCloseAnimation", autoClose}}}},
      {"children",
       {{{"name", "picCloseMask_"}, {"active", false}, {"components", {{{"type", "Image"}}}}},
        {{"name", "lblHere"}, {"components", {{{"type", "Text"}}}}}}}};
  if (animated) {
    std::ifstream box(SourceDir() / "content/views/ui/PopupBoxYesUI.json");
    // Borrows the animator of a real box by position, so PopupBoxYesUI.json must keep it as the
    // second component of its root.
    nlohmann::json animator = nlohmann::json::parse(box)["components"][1];
    // Both go in front, giving the order animator, AnimationPlayTools, view component.
    view["components"].insert(view["components"].begin(), {animator, {{"type", "AnimationPlayTools"}}});
  }
  return view;
}

// A scratch asset root: this folder's templates, the test views, a silent
// click and box sound, and the generated interface pictures and atlases when
// the build has them.
fs::path MakeAssetRoot() {
  // The process id keeps parallel test processes apart. Suites run by the same process get the
  // same path, one after another.
  fs::path root = fs::temp_directory_path() / ("ui_framework_test_" + std::to_string(::getpid()));
  fs::path views = root / kTemp / "Prefab/UI/View";
  for (const auto& entry : fs::directory_iterator(SourceDir() / "content/views/ui")) {
    std::ifstream in(entry.path());
    // The templates are JSON in the source tree but are stored with the extension .prefab in the
    // asset root, so just the name's stem is kept.
    WriteFile(views / (entry.path().stem().string() + ".prefab"),
              std::string(std::istreambuf_iterator<char>(in), {}));
  }
  WriteFile(views / "PlainView.prefab", StretchedView("PlainView", false, true).dump());
  WriteFile(views / "AnimatedView.prefab", StretchedView("AnimatedView", true, false).dump());
  WriteFile(views / "BindingView.prefab", StretchedView("BindingView", false, true).dump());
  for (const char* sound : {"Button", "ShowBox"})
    WriteFile(root / kTemp / "Sound" / (std::string(sound) + ".mp3"), "x");
  // Optional: a build without generated pictures still runs the plain fixture, while the picture
  // fixtures look for these folders and skip.
  for (const char* folder : {"Textures", "Atlas"}) {
    fs::path generated = BinaryDir() / "assets" / kTemp / folder;
    if (fs::exists(generated))
      fs::copy(generated, root / kTemp / folder,
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  return root;
}

// The 9-slice borders that assetgen lists beside its interface pictures.
void RegisterSlicedSprites(platform::Engine& engine) {
  // When the list has not been generated the stream fails to open and no borders are registered.
  std::ifstream list(BinaryDir() / "assets/meta/UI/sprites.json");
  if (list) SlicedSprites::RegisterList(engine, std::string(std::istreambuf_iterator<char>(list), {}));
}

class UIFrameworkTest : public ::testing::Test {
 protected:
  // Runs once for each suite, and again for the fixtures derived from this one, which inherit it.
  // The pointer is shared by them, which works because a suite is torn down before the next one is
  // set up.
  static void SetUpTestSuite() { assetRoot = new fs::path(MakeAssetRoot()); }
  static void TearDownTestSuite() {
    fs::remove_all(*assetRoot);
    delete assetRoot;
  }

  void SetUp() override { Boot(true); }
  // The managers outlive a test, so they are released here while the engine still exists; the
  // harness is a member and is destroyed after this returns. The journal is global and has to be
  // emptied for the next test's exact comparisons.
  void TearDown() override {
    UIManager::Release();
    PopupBoxManager::Release();
    ResourcesManager::Clear();
    journal.clear();
  }

  // Starts a new engine for the test. Component and view types are registered before anything is
  // opened, since templates refer to them by name, and the managers are then pointed at the two
  // roots of this engine's scene. The picture fixtures pass false to draw real text.
  void Boot(bool fakeText) {
    platform::HarnessOptions options;
    options.assetRoot = *assetRoot;
    options.fakeText = fakeText;
    options.firstScene = UiRootScene({"Views", "PopupRoot"});
    game = std::make_unique<platform::GameHarness>(options);
    platform::Engine& engine = game->GetEngine();
    RegisterUIComponents(engine);
    RegisterUIView<PlainView>(engine.Components(), "PlainView");
    RegisterUIView<AnimatedView>(engine.Components(), "AnimatedView");
    RegisterUIView<BindingView>(engine.Components(), "BindingView");
    RegisterUIView<MissingView>(engine.Components(), "MissingView");
    RegisterSlicedSprites(engine);
    UIManager::getInstance().SetUIRoot(game->Find("UIRoot/Views"));
    UIManager::getInstance().SetPopupRoot(game->Find("UIRoot/PopupRoot"));
  }

  // Opens a view and lets half a second pass, so the caller gets a loaded view or, if the load
  // failed, null. The load has to finish within that time, because the routine writes its result
  // into a local of this function.
  template <typename T>
  T* OpenNow(UIValues values = {}) {
    T* opened = nullptr;
    // The lambda captures nothing and takes its data as parameters. Parameters are kept in the
    // coroutine's own frame, while captures would live in the lambda object, which is gone once
    // this statement ends and before the routine resumes.
    game->GetEngine().Routines().Start([](T*& out, UIValues values) -> platform::Task<void> {
      UIValues args = std::move(values);
      out = co_await UIManager::getInstance().Open<T>(args);
    }(opened, std::move(values)));
    game->AdvanceSeconds(0.5);
    return opened;
  }

  static PopupBoxData Box(std::string title, PopupBoxType type = PopupBoxType::Yes) {
    PopupBoxData data;
    data.PopupBoxType = type;
    data.title = std::move(title);
    data.info = "正文";
    return data;
  }

  // A node that does not exist counts as not visible, so a false result does not tell a hidden
  // view from one that was never loaded.
  bool Visible(std::string_view path) { return game->IsVisible(path).value_or(false); }
  // The placeholder keeps a missing node apart from a text that is empty.
  std::string Text(std::string_view path) { return game->ReadText(path).value_or("<none>"); }
  std::vector<std::string> Sounds() { return game->GetEngine().Audio().OneShotsPlayed(); }

  static inline fs::path* assetRoot = nullptr;
  std::unique_ptr<platform::GameHarness> game;
};

// All three are requested before any frame runs, so they have to queue. The first and third share
// one view, and the one between them uses the other, which shows that the order holds across both
// kinds.
TEST_F(UIFrameworkTest, BoxesAskedForInOneFrameShowOneAfterAnother) {
  PopupBoxManager::Show(Box("第一"));
  PopupBoxManager::Show(Box("第二", PopupBoxType::YesOrNo));
  PopupBoxManager::Show(Box("第三"));
  for (const auto& [title, box, button] :
       std::vector<std::tuple<std::string, std::string, std::string>>{{"第一", "PopupBoxYesUI", "btnYes"},
                                                                      {"第二", "PopupBoxYesOrNoUI", "btnNo"},
                                                                      {"第三", "PopupBoxYesUI", "btnYes"}}) {
    // Time for the box before to finish closing and for the next to open. Each pass must tap its
    // box away, or the next one would not appear.
    game->AdvanceSeconds(0.5);
    SCOPED_TRACE(title);
    EXPECT_EQ(Text("**/" + box + "/**/lblTitle"), title);
    EXPECT_TRUE(PopupBoxManager::getInstance().isOpen);
    ASSERT_TRUE(game->Tap("**/" + box + "/**/" + button));
  }
  game->AdvanceSeconds(0.5);
  EXPECT_FALSE(Visible("**/PopupBoxYesUI"));
  EXPECT_FALSE(Visible("**/PopupBoxYesOrNoUI"));
  EXPECT_TRUE(PopupBoxManager::getInstance().listData.empty());
  EXPECT_EQ(game->FindAll("**/PopupBoxRoot").size(), 1u);
}

TEST_F(UIFrameworkTest, FillingShowsTheCountAndTheYesText) {
  struct Case {
    double num;
    std::string yesText;
    bool countShown;
    std::string count, shownYes;
  };
  // The count and its background appear for numbers above zero, whole or not: 2.5 reads "X2.5",
  // while 0 and -1 hide both. An empty button text falls back to "确定".
  const std::vector<Case> cases = {
      {0, "", false, "", "确定"},
      {3, "领取", true, "X3", "领取"},
      {2.5, "", true, "X2.5", "确定"},
      {-1, "好的", false, "", "好的"},
  };
  for (const Case& c : cases) {
    PopupBoxData data = Box("奖励");
    data.num = c.num;
    data.btnYesText = c.yesText;
    PopupBoxManager::Show(data);
    game->AdvanceSeconds(0.5);
    SCOPED_TRACE(c.num);
    EXPECT_EQ(Visible("**/PopupBoxYesUI/**/lblNum"), c.countShown);
    EXPECT_EQ(Visible("**/PopupBoxYesUI/**/PicItemBG"), c.countShown);
    if (c.countShown) {
      EXPECT_EQ(Text("**/PopupBoxYesUI/**/lblNum"), c.count);
    }
    EXPECT_EQ(Text("**/lblBtnYesText"), c.shownYes);
    // Closes the box so that the next case is not queued behind it.
    ASSERT_TRUE(game->Tap("**/PopupBoxYesUI/**/btnYes"));
    game->AdvanceSeconds(0.5);
  }
}

TEST_F(UIFrameworkTest, IconsFollowTheKindOfIcon) {
  platform::Engine& engine = game->GetEngine();
  // 4 x 4 pixels of 4 bytes each make the 64 bytes, all 255.
  platform::PixelImage pixel{4, 4, std::vector<uint8_t>(64, 255)};
  PopupBoxData sprite = Box("图标");
  sprite.icon = engine.Ui().CreateSprite("Test/icon", pixel);
  PopupBoxManager::Show(sprite);
  game->AdvanceSeconds(0.5);
  EXPECT_TRUE(Visible("**/picIcon"));
  EXPECT_FALSE(Visible("**/picRawIcon"));
  game->Tap("**/btnYes");
  game->AdvanceSeconds(0.5);

  // A texture after a sprite: the earlier sprite must not stay beside it.
  PopupBoxData raw = Box("贴图");
  raw.isRawIcon = true;
  raw.rawIcon = engine.Ui().CreateTexture(pixel);
  PopupBoxManager::Show(raw);
  game->AdvanceSeconds(0.5);
  EXPECT_FALSE(Visible("**/picIcon"));
  EXPECT_TRUE(Visible("**/picRawIcon"));
  game->Tap("**/btnYes");
  game->AdvanceSeconds(0.5);

  // Neither kind is set this time, so the texture of the box before must disappear as well.
  PopupBoxManager::Show(Box("无图"));
  game->AdvanceSeconds(0.5);
  EXPECT_FALSE(Visible("**/picIcon"));
  EXPECT_FALSE(Visible("**/picRawIcon"));
}

// Each callback notes what it can observe while it runs: whether the manager still counts a box as
// open and whether the view has begun to close. Yes runs with the box open and not yet closing; No
// runs after the manager has let go of it and while the view is closing.
TEST_F(UIFrameworkTest, YesActsBeforeTheCloseAndNoClosesFirst) {
  PopupBoxManager& boxes = PopupBoxManager::getInstance();
  std::vector<std::string> seen;
  PopupBoxData data = Box("确认", PopupBoxType::YesOrNo);
  auto state = [&](const char* who) {
    auto* view = boxes._popupBoxYesOrNoUi.Get();
    seen.push_back(std::string(who) + (boxes.isOpen ? " open" : " shut") +
                   (view->IsClosing() ? " closing" : ""));
  };
  data.btnYesEvent = [&] { state("yes"); };
  data.btnNoEvent = [&] { state("no"); };
  PopupBoxManager::Show(data);
  game->AdvanceSeconds(0.5);
  ASSERT_TRUE(game->Tap("**/btnYes"));
  game->AdvanceSeconds(0.5);
  // The same data serves both rounds; only the button tapped differs.
  PopupBoxManager::Show(data);
  game->AdvanceSeconds(0.5);
  ASSERT_TRUE(game->Tap("**/btnNo"));
  game->AdvanceSeconds(0.5);
  EXPECT_EQ(seen, (std::vector<std::string>{"yes open", "no shut closing"}));
  // Each box sounds once when it appears, and both buttons click.
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"ShowBox", "Button", "ShowBox", "Button"}));
}

TEST_F(UIFrameworkTest, TheMaskTakesTapsWhileABoxAnimates) {
  int presses = 0;
  PopupBoxData data = Box("一次");
  data.btnYesEvent = [&] { ++presses; };
  PopupBoxManager::Show(data);
  game->AdvanceSeconds(0.5);
  ASSERT_TRUE(game->Tap("**/btnYes"));
  // Two frames is far less than the closing takes, so the box is still on screen and its mask must
  // be up. The result of the second tap is left unchecked; what counts is that the callback does
  // not run again.
  game->AdvanceFrames(2);
  EXPECT_TRUE(Visible("**/PopupBoxYesUI/picCloseMask_"));
  game->Tap("**/btnYes");
  game->AdvanceSeconds(0.5);
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(Visible("**/PopupBoxYesUI"));
}

TEST_F(UIFrameworkTest, AViewWithoutAnimationRunsItsCallBackBeforeClose) {
  ASSERT_NE(OpenNow<PlainView>({std::any(1), std::any(2)}), nullptr);
  UIManager::getInstance().Close<PlainView>([] { journal.push_back("CloseCallBack"); });
  // Checked without advancing a frame: with no animation to wait for, the whole close has happened
  // by the time Close returns.
  EXPECT_EQ(journal, (std::vector<std::string>{"Open:2", "CloseCallBack", "OnDisActive", "Close"}));
  EXPECT_FALSE(Visible("**/PlainView"));
}

TEST_F(UIFrameworkTest, TheManualCloseFlagKeepsTheViewUpUntilTriggered) {
  AnimatedView* view = OpenNow<AnimatedView>();
  ASSERT_NE(view, nullptr);
  // The mask covers the view just while it animates, and opening has ended by now.
  EXPECT_FALSE(Visible("**/AnimatedView/picCloseMask_"));
  UIManager::getInstance().Close<AnimatedView>([] { journal.push_back("CloseCallBack"); });
  // Long enough for the closing animation to end. The callback has run by then, but this template
  // sets IsAutoPlayCloseAnimation to false, so the view stays up behind its mask and the last two
  // hooks wait.
  game->AdvanceSeconds(1);
  EXPECT_TRUE(Visible("**/AnimatedView"));
  EXPECT_TRUE(Visible("**/AnimatedView/picCloseMask_"));
  EXPECT_EQ(journal, (std::vector<std::string>{"Open:0", "CloseCallBack"}));
  view->OnTriggerCloseAction();
  // The second call must add nothing: the journal below has OnDisActive and Close once each.
  view->OnTriggerCloseAction();
  EXPECT_FALSE(Visible("**/AnimatedView"));
  EXPECT_EQ(journal, (std::vector<std::string>{"Open:0", "CloseCallBack", "OnDisActive", "Close"}));
}

TEST_F(UIFrameworkTest, OpeningAShownViewAgainBringsItToTheFront) {
  PlainView* plain = OpenNow<PlainView>();
  AnimatedView* animated = OpenNow<AnimatedView>();
  ASSERT_TRUE(plain && animated);
  // Later siblings are drawn on top, so the larger index is the view in front.
  EXPECT_GT(animated->GetNode()->GetSiblingIndex(), plain->GetNode()->GetSiblingIndex());
  // The same object comes back and its Open hook runs again with the new arguments, which gives
  // the "Open:1" in the journal.
  EXPECT_EQ(OpenNow<PlainView>({std::any(7)}), plain);
  EXPECT_GT(plain->GetNode()->GetSiblingIndex(), animated->GetNode()->GetSiblingIndex());
  EXPECT_EQ(game->FindAll("**/PlainView").size(), 1u);
  EXPECT_EQ(journal, (std::vector<std::string>{"Open:0", "Open:0", "Open:1"}));
  EXPECT_EQ(UIManager::getInstance().GetViewInstance("PlainView"), plain);
}

// A view is loaded once. Two opens of a view that is not loaded yet, in the
// same frame (a double tap), would make two copies, the first orphaned but
// still listening: the second load's copy goes, and both opens get the first
// copy, shown.
TEST_F(UIFrameworkTest, OpensOverlappingTheFirstLoadOfAViewShareOneCopy) {
  platform::LogCapture log;
  PlainView* first = nullptr;
  PlainView* second = nullptr;
  // Both routines are started before any frame passes, so the second asks while the first load is
  // still under way. As in OpenNow, the result is reached through a parameter, not a capture.
  for (PlainView** out : {&first, &second}) {
    game->GetEngine().Routines().Start([](PlainView*& view) -> platform::Task<void> {
      view = co_await UIManager::getInstance().Open<PlainView>();
    }(*out));
  }
  game->AdvanceSeconds(0.5);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(second, first);
  // Dropping the surplus copy is normal handling and must not be logged as an error.
  EXPECT_FALSE(log.Contains(platform::LogLevel::Error, "PlainView"));
  EXPECT_EQ(game->FindAll("**/PlainView").size(), 1u);
  EXPECT_TRUE(Visible("**/PlainView"));
  EXPECT_EQ(UIManager::getInstance().GetView<PlainView>(), first);
  EXPECT_EQ(OpenNow<PlainView>(), first);  // later opens reuse it
}

TEST_F(UIFrameworkTest, ViewsByNameAndLoadFailures) {
  platform::LogCapture log;
  UIBase* byName = nullptr;
  game->GetEngine().Routines().Start([](UIBase*& out) -> platform::Task<void> {
    // A local of the coroutine, so the name stays alive while the load is awaited.
    std::string name = "BindingView";
    out = co_await UIManager::getInstance().GetView(name);
  }(byName));
  // Also lets time pass for the routine above: byName is filled in during this half second, so it
  // must not be read earlier.
  OpenNow<MissingView>();
  ASSERT_NE(byName, nullptr);
  auto* binding = dynamic_cast<BindingView*>(byName);
  ASSERT_NE(binding, nullptr);
  EXPECT_NE(binding->lblHere, nullptr);
  EXPECT_EQ(binding->lblGone, nullptr);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "BindingView: the template has no child \"lblGone\""));
  // A missing child does not fail the load: the view is kept and can be found by its type.
  EXPECT_EQ(UIManager::getInstance().GetView<BindingView>(), binding);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "找不到资源文件错误！！！资源名：MissingView"));
  EXPECT_EQ(UIManager::getInstance().GetView<MissingView>(), nullptr);
  UIManager::getInstance().Close<MissingView>();  // never loaded: nothing happens
}

TEST_F(UIFrameworkTest, ATipAfterTheTipHidItselfShowsAgain) {
  PopupBoxManager::ShowTip("当前正在匹配中···");
  game->AdvanceSeconds(0.5);
  EXPECT_TRUE(Visible("**/PopupBoxTipUI"));
  // The tip is up at 0.5 seconds and gone at 1.5, with no call to hide it.
  game->AdvanceSeconds(1);
  EXPECT_FALSE(Visible("**/PopupBoxTipUI"));

  PopupBoxManager::ShowTip("当前正在游戏中···");
  game->AdvanceSeconds(0.5);
  EXPECT_TRUE(Visible("**/PopupBoxTipUI"));
  EXPECT_EQ(Text("**/PopupBoxTipUI/**/lblText"), "当前正在游戏中···");
  // A text that arrives while the tip hides keeps it up, and restarts the wait.
  game->AdvanceSeconds(0.35);
  // The new text comes 0.85 seconds after the second tip, while that one is hiding. At 1.45
  // seconds the tip is still visible, and a further second later it is gone, so the wait ran anew
  // from the last text.
  PopupBoxManager::ShowTip("再来一次");
  game->AdvanceSeconds(0.6);
  EXPECT_TRUE(Visible("**/PopupBoxTipUI"));
  game->AdvanceSeconds(1);
  EXPECT_FALSE(Visible("**/PopupBoxTipUI"));
  // The four checks before used one view: a tip shown again reuses its node.
  EXPECT_EQ(game->FindAll("**/PopupBoxTipUI").size(), 1u);
}

// The bar is a sliced sprite: what shows is its width inside the track.
TEST_F(UIFrameworkTest, TheLoadingBarStaysEmptyUntilTheBootEnds) {
  UILoadingView* loading = UILoadingView::Create(*game->Find("UIRoot"));
  ASSERT_NE(loading, nullptr);
  // Read anew at each call, since the width follows the fill after every step. The track's box is
  // fixed and read once.
  auto barWidth = [&] { return loading->picSlider->GetNode()->Transform().GetRect().width; };
  const platform::Rect track = game->Find("**/picSliderBG")->Transform().GetRect();
  // A static that Loading() copies into total; it has to be set first, or the fractions below
  // would be taken of another number.
  DataModuleManger::DataTotal = 26;
  loading->Loading();
  game->AdvanceSeconds(1);
  EXPECT_EQ(loading->total, 26);
  EXPECT_EQ(loading->picSlider->fillAmount, 0);
  // At zero fill just the bar's inset remains, which is zero or negative, so nothing is drawn.
  EXPECT_LE(barWidth(), 0);
  EXPECT_TRUE(Visible("UIRoot/UILoadingView"));
  EXPECT_NE(Text("**/lblTips"), "");
  loading->LoadComplete(13);
  game->AdvanceSeconds(0.5);
  // 13 of 26 is a fill of 0.5.
  EXPECT_FLOAT_EQ(loading->picSlider->fillAmount, 0.5f);
  // SizeDelta is what the bar's width adds to the part of the track it spans. Half full, the bar
  // is half the track plus this inset; full, it is the whole track plus the same inset.
  const float inset = loading->picSlider->GetNode()->Transform().SizeDelta().x;
  EXPECT_NEAR(barWidth(), track.width / 2 + inset, 0.5f);
  loading->LoadComplete(26);
  game->AdvanceSeconds(0.5);
  EXPECT_NEAR(barWidth(), track.width + inset, 0.5f);
  loading->Close();
  EXPECT_FALSE(Visible("UIRoot/UILoadingView"));
}

// With the generated interface pictures and atlases, and real text.
class UIFrameworkPictures : public UIFrameworkTest {
 protected:
  void SetUp() override {
    // MakeAssetRoot copied these folders if the build had them, so their absence in the scratch
    // root means they were not generated. The skip returns before Boot, and no engine is made.
    if (!fs::exists(*assetRoot / kTemp / "Textures/UI") || !fs::exists(*assetRoot / kTemp / "Atlas"))
      GTEST_SKIP() << "the interface pictures have not been generated into " << BinaryDir() / "assets";
    Boot(false);
  }
};

// Pictures for people to judge: written into the build tree.
class UIFrameworkScreenshots : public UIFrameworkPictures {
 protected:
  void SetUp() override {
    // A skip inside the base SetUp returns just from that function, so the line below still runs;
    // the test body does not, as gtest leaves it out after a skipped SetUp.
    UIFrameworkPictures::SetUp();
    fs::create_directories(shots);
  }
  fs::path shots = BinaryDir() / "screenshots/ui";
};

// A sliced image whose sprite has no 9-slice borders is stretched whole, and
// its rounded corners blur into blobs; a misspelt atlas name draws nothing.
TEST_F(UIFrameworkPictures, EverySlicedImageHasABorderedSprite) {
  std::vector<std::string> slicedSeen;
  // A std::function because the lambda calls itself, which it does through a reference to this
  // variable. The path grows on the way down, so a failure names the image as "View/child/image".
  std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& node,
                                                                            const std::string& path) {
    const std::string here = (path.empty() ? "" : path + "/") + node.value("name", "");
    for (const auto& component : node.value("components", nlohmann::json::array())) {
      // Missing keys read as empty text, so nodes without components and images of another type
      // fall through here.
      if (component.value("type", "") != "Image" || component.value("imageType", "") != "Sliced") continue;
      const std::string name = component.value("sprite", "");
      platform::SpriteRef sprite = game->GetEngine().Ui().ResolveSprite(name);
      // Recorded whether or not the sprite is good: the list is there to prove that the walk met
      // sliced images.
      slicedSeen.push_back(here);
      EXPECT_TRUE(sprite && sprite->border.Any()) << here << ": \"" << name << "\"";
    }
    for (const auto& child : node.value("children", nlohmann::json::array())) walk(child, here);
  };
  // Reads the templates from the source tree, so the test views written into the scratch root are
  // not included.
  for (const auto& entry : fs::directory_iterator(SourceDir() / "content/views/ui")) {
    std::ifstream in(entry.path());
    walk(nlohmann::json::parse(in), "");
  }
  // Without this, a renamed key or an empty folder would let the test pass having checked nothing.
  EXPECT_FALSE(slicedSeen.empty());
}

TEST_F(UIFrameworkScreenshots, Boxes) {
  // A painted screen behind, so the picture shows how much the shade dims.
  ASSERT_NE(UILoadingView::Create(*game->Find("UIRoot/Views")), nullptr);
  PopupBoxData reward = Box("获得道具");
  reward.info = "探长悄悄塞给你一盏放大镜，找不到线索时点一下就能看见。";
  reward.num = 3;
  reward.icon = game->GetEngine().Ui().ResolveSprite("Assets/ResourcesTemp/Textures/UI/icon_tip.png");
  reward.btnYesText = "收下";
  PopupBoxManager::Show(reward);
  // Lets the opening animation end, so the box is captured at rest.
  game->AdvanceSeconds(0.6);
  EXPECT_TRUE(game->Screenshot(shots / "box_yes.png"));
  // The first box has to go before the next is shown, or the second picture would still show it.
  game->Tap("**/btnYes");
  game->AdvanceSeconds(0.5);

  PopupBoxData buy = Box("购买确认", PopupBoxType::YesOrNo);
  buy.info = "花费 200 金币购买 5 次加时道具？";
  buy.num = 5;
  buy.icon = game->GetEngine().Ui().ResolveSprite("Assets/ResourcesTemp/Textures/UI/icon_addtime.png");
  buy.btnYesText = "购买";
  PopupBoxManager::Show(buy);
  game->AdvanceSeconds(0.6);
  EXPECT_TRUE(game->Screenshot(shots / "box_yes_or_no.png"));
}

TEST_F(UIFrameworkScreenshots, TipOverTheLoadingView) {
  UILoadingView* loading = UILoadingView::Create(*game->Find("UIRoot/Views"));
  ASSERT_NE(loading, nullptr);
  // Set directly because Loading() is not called here; 3 of 4 then draws the bar three quarters
  // full.
  loading->total = 4;
  loading->LoadComplete(3);
  PopupBoxManager::ShowTip("当前正在匹配中···");
  // Inside the time a tip stays up, which ends before 1.5 seconds.
  game->AdvanceSeconds(0.4);
  EXPECT_TRUE(game->Screenshot(shots / "tip_over_loading.png"));
}

}  // namespace

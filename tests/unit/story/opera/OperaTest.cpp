// The dialogue flow on a headless engine: lines typed by UTF-16 units, taps,
// auto-play, skip, the iris, "{PName}", and the cut scene that hands over to
// the battle. Tables are built here; rooms are recorded, not made.
#include "story/StoryInstall.h"
#include "player/PlayerStages.h"
#include "RowText.h"
#include "UiRootScene.h"
#include "foundation/ControllerCatalog.h"
#include "foundation/GameScenes.h"
#include "foundation/ResourcesManager.h"
#include "platform/engine/Engine.h"
#include "platform/harness/GameHarness.h"
#include "platform/render/ImageFile.h"
#include "platform/scene/CanvasGroup.h"
#include "player/PlayerInfo.h"
#include "story/OperaController.h"
#include "story/OperaText.h"
#include "story/StoryController.h"
#include "story/UICutScenesView.h"
#include "story/UIOpearLoadingView.h"
#include "story/UIOperaView.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/ChapterGameDataModule.h"
#include "tables/modules/ChaptersDataModule.h"
#include "tables/modules/OperaDataModule.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ServicesStandIn.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Line {
  int id;
  int type;
  std::string text;
  std::string name = "";
  std::string image = "";
  int position = 0;
};

struct Room {
  int chapterId, chapterGameId;
  GameType gameType;
  std::vector<int> levels;
};

class OperaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("opera_test_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    for (const char* view : {"UIOperaView", "UIOpearLoadingView", "UICutScenesView"}) {
      std::ifstream in(std::string(OPERA_TEST_SOURCE_DIR) + "/content/views/story/" + view + ".json");
      Write("Prefab/UI/View/" + std::string(view) + ".prefab",
            std::string(std::istreambuf_iterator<char>(in), {}));
    }
    platform::PixelImage portrait{4, 4, std::vector<uint8_t>(64, 200)};
    fs::create_directories(root / "Assets/ResourcesTemp/Textures/DialogActor");
    platform::ImageFile::SavePng(portrait, root / "Assets/ResourcesTemp/Textures/DialogActor/Assistant.png");

    RegisterTables();
    player = std::make_unique<PlayerInfo>();
    player->Name = "林侦探";
    StoryController::Hooks = {};
    PlayerStages::UsePlayerInfo(nullptr);
    PlayerStages::UsePlayerInfo(player.get());
    StoryController::Hooks.GetStoryController.Set([this] { return story.get(); });
    ServicesStandIn& services = ServicesStandIn::Use();
    services.OnOpenMainView([this] { journal.push_back("main view"); });
    story = std::make_unique<StoryController>();
    opera = std::make_unique<OperaController>();
    OperaController::Hooks = {};
    OperaController::Hooks.GetOperaController.Set([this] { return opera.get(); });
    OperaController::Hooks.CreateRoom.Set([this](int chapter, int game, GameType type,
                                               const std::vector<int>& levels) {
      rooms.push_back({chapter, game, type, levels});
    });
    services.OnLogEvent([this](const std::string& name, const std::string&) {
      journal.push_back(name);
    });
    opera->ActionOnOperaFrontComplate.Add([this](int chapter, int game, int level) {
      journal.push_back("battle " + std::to_string(chapter) + "/" + std::to_string(game) + "/" +
                        std::to_string(level) + (Covered() ? " covered" : " visible"));
    });

    platform::HarnessOptions options;
    options.assetRoot = root;
    options.fakeText = true;
    options.firstScene = UiRootScene({"Views", "CutScenesRoot"});
    game = std::make_unique<platform::GameHarness>(options);
    RegisterUIComponents(game->GetEngine());
    GameScenes::RegisterComponents(game->GetEngine().Components(), &game->GetEngine().Ui());
    StoryInstall::RegisterTypes(game->GetEngine());
    UIManager::getInstance().SetUIRoot(game->Find("UIRoot/Views"));
  }

  void TearDown() override {
    game.reset();
    UIManager::Release();
    ResourcesManager::Clear();
    DataModuleManger::getInstance().ClearAll();
    ControllerCatalog::Game().Clear();
    OperaController::Hooks = {};
    StoryController::Hooks = {};
    GameServices::Reset();
    PlayerStages::UsePlayerInfo(nullptr);
    fs::remove_all(root);
  }

  void Write(const std::string& address, const std::string& text) {
    fs::path file = root / "Assets/ResourcesTemp" / address;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  // Chapter 1 with games 101, 102, 103. Game 101: front lines 1 and 2 with the
  // iris at both ends, back line 3; game 102: no front lines, closing iris only.
  void RegisterTables() {
    std::vector<Line> lines = {{1, 2, "{PName}，看这里😀", "林小满", "Assistant", 1},
                               {2, 1, "玻璃是事先切好的。"},
                               {3, 2, "案子破了，{PName}！", "林小满", "Assistant", 1}};
    OperaDataModule::Rows operaRows;
    for (const Line& line : lines) {
      auto row = std::make_shared<Opera_Item>();
      row->ID = line.id;
      row->OperaType = line.type;
      row->DialogDes = RowText(line.text);
      row->PersonName = RowText(line.name);
      row->PersonImage = RowText(line.image);
      row->PersonPosition = line.position;
      operaRows.push_back(row);
    }
    ChapterGameDataModule::Rows gameRows;
    for (int id : {101, 102, 103}) {
      auto row = std::make_shared<ChapterGame_Item>();
      row->ID = id;
      row->ChapteLevelID = id + 1000;
      row->EnergyUse = 1;
      row->ChapterOperaIDFront = id == 101 ? "1,2" : "";
      row->ChapterOperaIDBack = id == 101 ? "3" : "";
      row->FrontOpenF = id == 101 ? 1 : 0;
      row->FrontOpenB = 1;
      row->FrontPositionF = row->FrontPositionB = 2;
      gameRows.push_back(row);
    }
    auto chapter = std::make_shared<Chapters_Item>();
    chapter->ID = 1;
    chapter->ChapterName = "夜光玉蝉";
    chapter->ChapterContent = "101,102,103";
    chapter->ChapterUnlock = 2;
    auto& registry = DataModuleManger::getInstance();
    registry.Register(std::make_shared<OperaDataModule>(operaRows));
    registry.Register(std::make_shared<ChapterGameDataModule>(gameRows));
    registry.Register(std::make_shared<ChaptersDataModule>(ChaptersDataModule::Rows{chapter}));
  }

  std::shared_ptr<ChaptersDataItem> Chapter() {
    return DataModuleManger::getInstance().GetDataModule<ChaptersDataModule>()->GetData(1);
  }

  // Opens the opera view for a chapter game as the loading view would, without its random wait.
  UIOperaView* PlayFront(int chapterGameId) {
    opera->SetChapterGameId(Chapter(), chapterGameId);
    game->GetEngine().Routines().Start(opera->YieldShowOperaFront());
    game->AdvanceFrames(2);
    return UIManager::getInstance().GetView<UIOperaView>();
  }

  bool Covered() {
    auto* view = UIManager::getInstance().GetView<UICutScenesView>();
    platform::Node* black = view ? view->cutScenesArray[1] : nullptr;
    auto* group = black ? black->GetComponent<platform::CanvasGroup>() : nullptr;
    return group && black->ActiveInHierarchy() && group->alpha >= 0.99f;
  }

  std::string Talk() { return game->ReadText("**/UIOperaView/picTalk/lblTalk").value_or("<none>"); }
  bool Visible(std::string_view path) { return game->IsVisible(path).value_or(false); }
  bool TapNext() { return game->Tap("**/UIOperaView/btnNext"); }

  fs::path root;
  std::unique_ptr<PlayerInfo> player;
  std::unique_ptr<StoryController> story;
  std::unique_ptr<OperaController> opera;
  std::unique_ptr<platform::GameHarness> game;
  std::vector<Room> rooms;
  std::vector<std::string> journal;
};

TEST(OperaTextTest, TypingTakesTalkFontTimePerUtf16UnitAndPNameIsTheName) {
  struct Case {
    std::string text;
    float seconds;
  } cases[] = {{"", 0}, {"abc", 0.3f}, {"侦探", 0.2f}, {"侦探😀", 0.4f}, {"😀😀", 0.4f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(OperaText::TypingSeconds(c.text, 0.1f), c.seconds) << c.text;
  EXPECT_EQ(OperaText::ReplacePName("{PName}，{PName}！", "林侦探"), "林侦探，林侦探！");
  EXPECT_EQ(OperaText::ReplacePName("没有名字", "林侦探"), "没有名字");
  EXPECT_EQ(OperaText::ReplacePName("{PName", "林侦探"), "{PName");
}

// What the loading view's hint says while the chapter's pack is not there yet.
TEST(OperaTextTest, LoadingHintSaysWhyTheViewWaitsForTheChaptersPack) {
  using State = platform::PackProgress::State;
  const struct {
    platform::PackProgress progress;
    const char* text;
  } cases[] = {
      {{State::Ready, 3040870, 3040870, 1, ""}, "正在整理线索···"},
      {{State::Fetching, 0, 3040870, 1, ""}, "正在下载案件资料 0.0 / 2.9 MB"},
      {{State::Fetching, 1258291, 3040870, 2, ""}, "正在下载案件资料 1.2 / 2.9 MB"},
      {{State::Retrying, 524288, 3040870, 1, "HTTP 503"}, "网络不稳定，正在重试（第 2 次）…"},
      {{State::Failed, 0, 3040870, 4, "HTTP 503"}, "案件资料下载失败，请检查网络后重试"},
  };
  for (const auto& [progress, text] : cases) EXPECT_EQ(UIOpearLoadingView::WaitText(progress), text);
}

TEST_F(OperaTest, IrisOpensThenALineTypesByUtf16UnitsWithPortraitAndName) {
  UIOperaView* view = PlayFront(101);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0].levels, std::vector<int>{1101});
  EXPECT_TRUE(Visible("**/UIOperaView/GroupMask"));
  EXPECT_FALSE(Visible("**/UIOperaView/picTalk"));
  game->AdvanceSeconds(1.05);  // TimeOperalMask
  EXPECT_FALSE(Visible("**/UIOperaView/GroupMask"));
  ASSERT_TRUE(Visible("**/UIOperaView/picTalk"));
  game->AdvanceFrames(2);  // the portrait loads
  EXPECT_TRUE(Visible("**/UIOperaView/picPerson"));
  EXPECT_EQ(game->ReadText("**/picNamePlate/lblName"), "林小满");
  // "林侦探，看这里😀": 8 UTF-16 units at 0.1 s.
  game->AdvanceSeconds(0.6);
  EXPECT_FALSE(view->isPlayStepOver);
  EXPECT_NE(Talk(), "林侦探，看这里😀");
  game->AdvanceSeconds(0.3);
  EXPECT_TRUE(view->isPlayStepOver);
  EXPECT_EQ(Talk(), "林侦探，看这里😀");
  EXPECT_TRUE(Visible("**/UIOperaView/picTalk/picNext"));
}

TEST_F(OperaTest, TapCompletesTheLineThenGoesOnAndTheLastTapEndsWithIrisAndBattle) {
  UIOperaView* view = PlayFront(101);
  game->AdvanceSeconds(1.2);
  ASSERT_TRUE(TapNext());
  EXPECT_TRUE(view->isPlayStepOver);
  EXPECT_EQ(Talk(), "林侦探，看这里😀");
  EXPECT_TRUE(Visible("**/picNext"));
  game->AdvanceSeconds(2);  // the finished typing does not come back
  EXPECT_EQ(Talk(), "林侦探，看这里😀");

  ASSERT_TRUE(TapNext());
  game->AdvanceFrames(1);
  EXPECT_EQ(view->data->DataTemp->ID, 2);
  EXPECT_FALSE(view->isPlayStepOver);
  EXPECT_FALSE(Visible("**/UIOperaView/picPerson"));  // narration
  EXPECT_FALSE(Visible("**/picNamePlate"));
  game->AdvanceSeconds(1.5);
  EXPECT_EQ(Talk(), "玻璃是事先切好的。");

  ASSERT_TRUE(TapNext());
  TapNext();  // a second tap while the iris closes changes nothing
  game->AdvanceFrames(1);
  EXPECT_TRUE(Visible("**/UIOperaView/GroupMask"));
  EXPECT_TRUE(journal.empty());
  game->AdvanceSeconds(1.5);
  EXPECT_FALSE(Visible("**/UIOperaView"));
  game->AdvanceSeconds(2);
  EXPECT_EQ(journal, std::vector<std::string>{"battle 1/101/1101 covered"});
  EXPECT_FALSE(Visible("**/UICutScenesView"));
}

TEST_F(OperaTest, AutoPlayGoesOnOneSecondAfterEachLineAndATapDoesNotDoubleIt) {
  UIOperaView* view = PlayFront(101);
  game->AdvanceSeconds(1.2);
  ASSERT_TRUE(game->Tap("**/UIOperaView/togAuto"));
  EXPECT_TRUE(Visible("**/UIOperaView/togAuto/lblAutoOn")) << "the light label on the teal";
  EXPECT_FALSE(Visible("**/UIOperaView/togAuto/lblAuto"));
  for (int i = 0; i < 200 && !view->isPlayStepOver; ++i) game->AdvanceFrames(1);
  ASSERT_TRUE(view->isPlayStepOver);
  game->AdvanceSeconds(0.9);
  EXPECT_EQ(view->data->DataTemp->ID, 1);
  game->AdvanceSeconds(0.2);
  EXPECT_EQ(view->data->DataTemp->ID, 2);
  // Line 2 completed by a tap: auto-play still goes on a second later, to the end.
  TapNext();
  ASSERT_TRUE(view->isPlayStepOver);
  game->AdvanceSeconds(1.1);
  EXPECT_TRUE(Visible("**/UIOperaView/GroupMask"));  // ended after line 2, closing
  EXPECT_TRUE(journal.empty());

  // Switched off, a completed line waits.
  view = PlayFront(101);
  game->AdvanceSeconds(1.2);
  EXPECT_FALSE(view->togAuto->IsOn());  // every opera starts without auto-play
  EXPECT_TRUE(Visible("**/UIOperaView/togAuto/lblAuto"));
  EXPECT_FALSE(Visible("**/UIOperaView/togAuto/lblAutoOn"));
  game->AdvanceSeconds(3);
  EXPECT_EQ(view->data->DataTemp->ID, 1);
}

TEST_F(OperaTest, EmptyFrontOperaPlaysTheClosingIrisThenStartsTheBattle) {
  PlayFront(102);
  EXPECT_TRUE(Visible("**/UIOperaView/GroupMask"));
  game->AdvanceSeconds(1.2);
  EXPECT_FALSE(Visible("**/UIOperaView"));
  EXPECT_TRUE(journal.empty());  // the cut scene covers first
  game->AdvanceSeconds(0.5);
  EXPECT_EQ(journal, std::vector<std::string>{"battle 1/102/1102 covered"});
}

TEST_F(OperaTest, SkipInTheFrontStartsTheBattleWithoutTheClosingIris) {
  PlayFront(101);
  game->AdvanceSeconds(0.5);  // skip even while the iris opens
  ASSERT_TRUE(Visible("**/UIOperaView/GroupMask"));
  opera->ActionOnOperaFrontComplate.Invoke(0, 0, 0);  // nothing must listen twice
  journal.clear();
  UIManager::getInstance().GetView<UIOperaView>()->OnBtnSkip();
  game->AdvanceFrames(1);
  EXPECT_FALSE(Visible("**/UIOperaView"));
  game->AdvanceSeconds(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"Game_Story_Jump", "battle 1/101/1101 covered"}));
}

TEST_F(OperaTest, SkipInTheBackRecordsTheGameAndTheNextGameFollows) {
  opera->SetChapterGameId(Chapter(), 101);
  opera->ShowOperaBack(false);
  game->AdvanceSeconds(0.2);
  EXPECT_FALSE(opera->IsFront());
  game->AdvanceFrames(2);
  EXPECT_TRUE(game->Tap("**/UIOperaView/btnSkip"));
  game->AdvanceFrames(3);
  EXPECT_EQ(story->GetChapterGame(1), std::vector<int>{101});
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[1].chapterGameId, 102);
  EXPECT_EQ(opera->NowChapterGameDataItem()->DataTemp->ID, 102);
  EXPECT_TRUE(Visible("**/UIOpearLoadingView"));
  EXPECT_EQ(game->ReadText("**/UIOpearLoadingView/**/lblChapterGameName"), "第2节");
  game->AdvanceSeconds(2.1);  // the loading view's wait is under 2 s
  EXPECT_FALSE(Visible("**/UIOpearLoadingView"));
  EXPECT_TRUE(opera->IsFront());
  game->AdvanceSeconds(2);  // 102 has no front lines: its closing iris, then the battle
  EXPECT_EQ(journal.back(), "battle 1/102/1102 covered");
}

TEST_F(OperaTest, BackOperaInExitModeRecordsAndReturnsToTheMainView) {
  opera->SetChapterGameId(Chapter(), 101);
  opera->ShowOperaBack(true);
  game->AdvanceSeconds(1.2);
  ASSERT_TRUE(TapNext());  // "案子破了，林侦探！" shown whole
  EXPECT_EQ(Talk(), "案子破了，林侦探！");
  TapNext();
  game->AdvanceSeconds(1.2);
  EXPECT_EQ(story->GetChapterGame(1), std::vector<int>{101});
  EXPECT_EQ(journal, std::vector<std::string>{"main view"});
  EXPECT_EQ(rooms.size(), 1u);
}

TEST_F(OperaTest, SearchGameNeedsPowerThenStartsAfterTheLoadingView) {
  int noPower = 0;
  int started = 0;
  OperaController::Hooks.ShowNoPowerTip.Set([&] { ++noPower; });
  opera->ActionOnStartSearchGame.Add([&](int chapterId) { started += chapterId; });
  opera->StartSearchGame(1);
  game->AdvanceFrames(2);
  EXPECT_EQ(noPower, 1);
  EXPECT_TRUE(rooms.empty());

  player->dicPlayerPackge[static_cast<int>(GameItemType::Power)] = 1;
  opera->StartSearchGame(1);
  game->AdvanceFrames(2);
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0].chapterGameId, -1);
  EXPECT_EQ(rooms[0].gameType, GameType::SearchLevel);
  EXPECT_EQ(game->ReadText("**/UIOpearLoadingView/**/lblChapterGameName"), "寻物模式");
  game->AdvanceSeconds(2.1);
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(Visible("**/UIOpearLoadingView"));
  EXPECT_FALSE(Visible("**/UIOperaView"));
}

TEST_F(OperaTest, CutSceneRunsOpenWhenCoveredThenCloseThenHides) {
  for (CutScene scene : {CutScene::Curtains, CutScene::Black}) {
    journal.clear();
    UICutScenesView::OnShow(
        scene, [this] { journal.push_back("open"); }, [this] { journal.push_back("close"); });
    game->AdvanceFrames(2);
    auto* view = UIManager::getInstance().GetView<UICutScenesView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->cutScenesArray[0]->ActiveSelf(), scene == CutScene::Curtains);
    EXPECT_EQ(view->cutScenesArray[1]->ActiveSelf(), scene == CutScene::Black);
    EXPECT_TRUE(journal.empty());
    game->AdvanceSeconds(0.5);
    EXPECT_EQ(journal, std::vector<std::string>{"open"});
    game->AdvanceSeconds(0.5);
    EXPECT_EQ(journal, (std::vector<std::string>{"open", "close"}));
    EXPECT_FALSE(Visible("**/UICutScenesView"));
  }
}

}  // namespace

namespace {

// With OPERA_SHOT set and the generated pictures of a build (GAME_BINARY_DIR),
// a dialogue line with its portrait is drawn with real fonts into that file.
class OperaShotTest : public OperaTest {};

TEST_F(OperaShotTest, DialogueLineWithPortrait) {
  const char* shot = std::getenv("OPERA_SHOT");
  const char* binary = std::getenv("GAME_BINARY_DIR");
  if (!shot || !binary) GTEST_SKIP() << "set OPERA_SHOT and GAME_BINARY_DIR";
  game.reset();
  // The talk box, the name plate and the title are sliced sprites of the packed atlases.
  for (const char* folder : {"Textures", "Atlas"})
    fs::copy(fs::path(binary) / "assets/Assets/ResourcesTemp" / folder,
             root / "Assets/ResourcesTemp" / folder,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  auto chapter = std::make_shared<Chapters_Item>();
  chapter->ID = 1;
  chapter->ChapterName = "夜光玉蝉";
  chapter->ChapterContent = "101,102,103";
  chapter->ChapterIcon = "Chapter_1";
  auto& registry = DataModuleManger::getInstance();
  registry.Unregister(*registry.GetDataModule<ChaptersDataModule>());
  registry.Register(std::make_shared<ChaptersDataModule>(ChaptersDataModule::Rows{chapter}));
  platform::HarnessOptions options;
  options.assetRoot = root;
  options.firstScene = UiRootScene({"Views"});
  game = std::make_unique<platform::GameHarness>(options);
  RegisterUIComponents(game->GetEngine());
  GameScenes::RegisterComponents(game->GetEngine().Components(), &game->GetEngine().Ui());
  StoryInstall::RegisterTypes(game->GetEngine());
  UIManager::getInstance().SetUIRoot(game->Find("UIRoot/Views"));
  PlayFront(101);
  game->AdvanceSeconds(1.3);
  TapNext();
  game->AdvanceSeconds(0.5);
  EXPECT_TRUE(game->Screenshot(shot));
}

}  // namespace

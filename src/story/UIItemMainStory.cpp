/*
 * Fills one chapter card from its table row and the saved progress, and turns taps on it into a
 * chapter game, an info tip or a search game. UpdateContent stores the chapter that the tap
 * handlers later work on, and ShowProgress redraws the part that depends on StoryController. A tap
 * on start leads to StartNextGame, directly while games remain or through the replay question when
 * all are done. StartNextGame checks the game's row and the player's power before it leaves the
 * main view and hands over through the StartChapterGame hook.
 */
#include "story/UIItemMainStory.h"

#include "foundation/GameTool.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "player/PlayerInfo.h"
#include "story/OperaController.h"
#include "story/StoryController.h"
#include "story/UIChapterTrueView.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/ChapterGameDataModule.h"
#include "ui/PopupBoxManager.h"
#include "ui/UIManager.h"

#include <fmt/format.h>

// These calls tie each member to a child name; the pointers stay null until Awake applies the
// binder to the node's children. A new child needs both a member and a line here.
UIItemMainStory::UIItemMainStory() {
  binder_.Bind(picBackGround, "picBackGround");
  binder_.Bind(lblTitle, "lblTitle");
  binder_.Bind(lblIndex, "lblIndex");
  binder_.Bind(lblProgress, "lblProgress");
  binder_.Bind(btnChange, "btnChange");
  binder_.Bind(groupFind, "groupFind");
  binder_.Bind(groupSearch, "groupSearch");
  binder_.Bind(picLock, "picLock");
  binder_.Bind(btnStart, "btnStart");
  binder_.Bind(btnInfo, "btnInfo");
  binder_.Bind(picComplete, "picComplete");
  binder_.Bind(btnSearch, "btnSearch");
}

void UIItemMainStory::Awake() {
  // Has to come before the button checks, which would otherwise see null pointers and attach no
  // handlers.
  binder_.Apply(ChildBinder::Collect(*GetNode()), "UIItemMainStory");
  if (btnStart) GameTool::SetBtnFunc(btnStart, [this] { OnBtnStart(); });
  if (btnInfo) GameTool::SetBtnFunc(btnInfo, [this] { OnBtnInfo(); });
  if (btnSearch) GameTool::SetBtnFunc(btnSearch, [this] { OnBtnSearch(); });
  if (btnChange) GameTool::SetBtnFunc(btnChange, [this] { OnBtnChange(); });
}

namespace {

void SetShown(platform::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}
// Serves components such as buttons by switching their node. A platform::Node* argument picks the
// plain overload above, because a non-template function wins over a template on an equal match.
template <typename T>
void SetShown(T* component, bool shown) {
  if (component) component->GetNode()->SetActive(shown);
}
void SetText(platform::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

void UIItemMainStory::UpdateContent(std::shared_ptr<ChaptersDataItem> item, bool /*isSelected*/) {
  chapter = std::move(item);
  // A null item clears the stored chapter but leaves the old look on the card; the tap handlers
  // then return early because they test chapter.
  if (!chapter) return;
  const Chapters_Item& row = *chapter->DataTemp;
  SetText(lblTitle, row.ChapterName.str());
  SetText(lblIndex, fmt::format("NO.{}", row.ID));
  // The picture is requested again just when the icon name changes, so refreshing a card with the
  // same chapter starts no new load.
  if (shownIcon != row.ChapterIcon) {
    shownIcon = row.ChapterIcon;
    // The id is copied because the card may show another chapter by the time the load runs. If it
    // was asked for chapter 2 and the card now holds chapter 3, the check fails and the late
    // picture is not applied.
    const int id = row.ID;
    StoryController::ShowSprite(routines_, picBackGround, row.ChapterIcon.str() + kCardSuffix, kBackgroundFolder,
                                [this, id] { return chapter && chapter->DataTemp->ID == id; });
  }
  SetShown(btnChange, false);
  SetShown(groupFind, true);
  SetShown(groupSearch, false);
  ShowProgress();
}

void UIItemMainStory::ShowProgress() {
  StoryController* story = StoryController::Current();
  if (!story || !chapter) return;
  const int id = chapter->DataTemp->ID;
  const bool unlocked = story->ContainsStory(id);
  // With 2 of 5 games completed the label reads "2/5"; a locked chapter gets an empty label.
  SetText(lblProgress, unlocked ? fmt::format("{}/{}", story->GetChapterGame(id).size(),
                                              chapter->ListChapterContent.size())
                                : std::string());
  SetShown(picLock, !unlocked);
  SetShown(btnStart, unlocked);
  SetShown(btnInfo, unlocked);
  // The chapter's search game opens with the chapter.
  SetShown(btnSearch, unlocked);
  SetShown(picComplete, unlocked && story->IsComplateStory(id));
}

void UIItemMainStory::OnBtnStart() {
  StoryController* story = StoryController::Current();
  if (!story || !chapter) return;
  if (StoryController::Hooks.IsMatching && StoryController::Hooks.IsMatching()) {
    PopupBoxManager::ShowTip("当前正在匹配中···");
    return;
  }
  const int id = chapter->DataTemp->ID;
  // Compares counts, not ids: 3 recorded games of 5 start the next one at once, 5 of 5 go on to
  // the replay question.
  if (story->GetChapterGame(id).size() < chapter->ListChapterContent.size()) {
    StartNextGame();
    return;
  }
  // The card and the id are parameters, not captures, because a coroutine keeps its parameters in
  // its own frame, while captures would die with the temporary lambda at the first suspension.
  routines_.Start([](platform::Ref<UIItemMainStory> card, int id) -> platform::Task<void> {
    UIChapterTrueView* ask = co_await UIManager::getInstance().Open<UIChapterTrueView>();
    // Runs after the chapter's progress has been emptied, so the card is redrawn from zero and the
    // next game is the first one again. The card may be gone by the time the player answers, hence
    // the test of the Ref.
    ask->SetData(id, [card] {
      if (!card) return;
      card->ShowProgress();
      card->StartNextGame();
    });
  }(this, id), "UIItemMainStory: open UIChapterTrueView");
}

void UIItemMainStory::StartNextGame() {
  StoryController* story = StoryController::Current();
  if (!story || !chapter) return;
  const int gameId = story->GetNextChapterGame(chapter->DataTemp->ID);
  auto games = DataModuleManger::getInstance().GetDataModule<ChapterGameDataModule>();
  auto game = games ? games->GetData(gameId) : nullptr;
  // An id without a row in the game table ends here, with the main view still open.
  if (!game) {
    platform::Log::Error("UIItemMainStory: chapter {} has no game {}", chapter->DataTemp->ID, gameId);
    return;
  }
  PlayerInfo* player = StoryController::Player();
  // A missing player counts as 0 power. Having exactly the cost is enough: 5 power starts a game
  // that uses 5, 4 does not. The power is compared here, not deducted.
  const int power = player ? player->GetResNum(static_cast<int>(GameItemType::Power)) : 0;
  if (power < game->DataTemp->EnergyUse) {
    if (StoryController::Hooks.ShowNoPowerTip)
      StoryController::Hooks.ShowNoPowerTip();
    else
      PopupBoxManager::ShowTip("体力不足");
    return;
  }
  // Comes after the checks above, so a refused start leaves the player on the chapter list.
  StoryController::CloseMainView();
  if (StoryController::Hooks.StartChapterGame)
    StoryController::Hooks.StartChapterGame(chapter, gameId);
  else
    platform::Log::Info("UIItemMainStory: chapter game {} would start (empty stage)", gameId);
}

void UIItemMainStory::OnBtnInfo() {
  StoryController* story = StoryController::Current();
  if (!story || !chapter) return;
  // Stays at zero when the template has no info button, so the tip still gets a defined position.
  platform::Vec2 position{};
  if (btnInfo) position = btnInfo->GetNode()->Transform().AnchoredPosition();
  story->OpenInfoTip(chapter, position);
}

void UIItemMainStory::OnBtnSearch() {
  if (!chapter) return;
  // A search game is a room like a chapter game: none while a match is being made.
  if (StoryController::Hooks.IsMatching && StoryController::Hooks.IsMatching()) {
    PopupBoxManager::ShowTip("当前正在匹配中···");
    return;
  }
  if (OperaController* opera = OperaController::Current())
    opera->StartSearchGame(chapter->DataTemp->ID);
  else
    PopupBoxManager::ShowTip("寻物模式即将开放");
}

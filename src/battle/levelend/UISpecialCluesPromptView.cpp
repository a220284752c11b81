/*
 * Shows the clues of the chapter in play and holds back the level's start until the player closes
 * the view. Open finds the room through the controller it is handed, reloads the chapter's data if
 * the chapter has changed, and starts the routine that fills the list.
 */
#include "battle/levelend/UISpecialCluesPromptView.h"

#include "battle/level/BattleManager.h"
#include "battle/view/BattleController.h"
#include "battle/levelend/LevelEndTools.h"
#include "battle/level/LevelManager.h"
#include "battle/room/RoomManager.h"
#include "foundation/GameTool.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tables/modules/ChaptersDataModule.h"
#include "ui/UIManager.h"

UISpecialCluesPromptView::UISpecialCluesPromptView() {
  Bind(btnClose, "btnClose");
  Bind(lblTitle, "lblTitle");
  Bind(list, "list");
}

void UISpecialCluesPromptView::InitView() {
  UIBase::InitView();
  GameTool::SetBtnFunc(btnClose, [this] { OnClickClose(); });
  LoadChapter();
}

void UISpecialCluesPromptView::LoadChapter() {
  RoomManager* room = screen_ ? screen_->Room() : nullptr;
  // Without a room the id is 0, so a later Open for a room of chapter 3 finds 3 != 0 and loads
  // again.
  chapterId_ = room ? room->ChapterID : 0;
  chaptersData = LevelEndTools::ChapterRow(chapterId_);
  dicSpecialIcon = LevelEndTools::GetChapterSpecialIcon(chapterId_);
}

void UISpecialCluesPromptView::Open(const UIValues& values) {
  screen_ = nullptr;
  // The pointer form of any_cast gives null for a value of another type instead of throwing, so
  // screen_ then stays nullptr.
  if (!values.empty())
    if (BattleController* const* handed = std::any_cast<BattleController*>(&values.front())) screen_ = *handed;
  closing_ = false;
  RoomManager* room = screen_ ? screen_->Room() : nullptr;
  if (!room || room->ChapterID != chapterId_) LoadChapter();
  if (lblTitle) lblTitle->SetText(chaptersData ? chaptersData->DataTemp->ChapterName.str() : std::string());
  // The icons are passed by value, so a later LoadChapter does not disturb a fill that is still
  // running.
  routines_.Start(UISpecialCluesItem::FillList(list, listItem, chapterId_, dicSpecialIcon), "the clue list");
}

void UISpecialCluesPromptView::OnClickClose() {
  // A second tap while the view closes would start the level twice.
  if (closing_) return;
  closing_ = true;
  BattleController* screen = screen_;
  BattleManager* battle = screen ? screen->Battle() : nullptr;
  if (battle && battle->LevelManager) battle->LevelManager->YieldStartLevel();
  UIManager::getInstance().Close<UISpecialCluesPromptView>();
}

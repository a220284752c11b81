/*
 * Runs a yes-or-no box over the chapter and action last given to SetData; either button drops the
 * stored action, so a later tap cannot run it again.
 */
#include "story/UIChapterTrueView.h"

#include "foundation/GameTool.h"
#include "story/StoryController.h"
#include "ui/UIManager.h"

void UIChapterTrueView::InitView() {
  UIBase::InitView();
  GameTool::SetBtnFunc(btnYes, [this] { OnBtnYes(); });
  GameTool::SetBtnFunc(btnNo, [this] { OnBtnNo(); });
}

void UIChapterTrueView::SetData(int chapter, std::function<void()> yes) {
  chapterId = chapter;
  yesAction = std::move(yes);
}

void UIChapterTrueView::OnBtnYes() {
  // The reset comes first, so an action that starts the next game finds the chapter's progress
  // already emptied.
  if (StoryController* story = StoryController::Current()) story->ResetChapterGame(chapterId);
  UIManager::getInstance().Close<UIChapterTrueView>();
  // Taken first: the action may open this box again with a new one.
  std::function<void()> action = std::move(yesAction);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  yesAction = nullptr;
  if (action) action();
}

void UIChapterTrueView::OnBtnNo() {
  yesAction = nullptr;
  UIManager::getInstance().Close<UIChapterTrueView>();
}

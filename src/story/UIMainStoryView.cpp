/*
 * Fills the chapter list when the page opens and, while the page is active, refills the shown
 * cards whenever one of two story actions fires. Without a current StoryController nothing is
 * filled or subscribed.
 */
#include "story/UIMainStoryView.h"

#include "story/StoryController.h"
#include "story/UIStoryInfoView.h"
#include "ui/UIManager.h"

void UIMainStoryView::Open(const UIValues& /*values*/) {
  StoryController* story = StoryController::Current();
  if (listStory && story) listStory->UpdateData(story->listChapterData);
}

void UIMainStoryView::OnActive() {
  StoryController* story = StoryController::Current();
  if (!story) return;
  // The handlers are members so that OnDisActive can hand Remove the same objects that Add
  // received.
  onGame_ = [this](int, int) { OnProgressChanged(); };
  onStory_ = [this](int) { OnProgressChanged(); };
  story->ActionOnCompateChapterGame.Add(onGame_);
  story->ActionOnComplateStory.Add(onStory_);
}

void UIMainStoryView::OnDisActive() {
  StoryController* story = StoryController::Current();
  if (!story) return;
  story->ActionOnCompateChapterGame.Remove(onGame_);
  story->ActionOnComplateStory.Remove(onStory_);
}

void UIMainStoryView::OnProgressChanged() {
  if (listStory) listStory->RefreshCells();
}

void UIMainStoryView::OpenInfoTip(std::shared_ptr<ChaptersDataItem> dataItem) {
  // The item is a parameter, not a capture: parameters live in the coroutine frame, while captures
  // would die with the temporary lambda once the routine suspends.
  routines_.Start([](std::shared_ptr<ChaptersDataItem> item) -> platform::Task<void> {
    UIStoryInfoView* info = co_await UIManager::getInstance().Open<UIStoryInfoView>();
    info->OpenInfoTip(item);
  }(std::move(dataItem)), "UIMainStoryView: open UIStoryInfoView");
}

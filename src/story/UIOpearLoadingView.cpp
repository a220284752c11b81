#include "story/UIOpearLoadingView.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Waits.h"
#include "story/OperaController.h"
#include "story/StoryController.h"
#include "ui/UIManager.h"

#include <fmt/format.h>

#include <any>
#include <exception>

UIOpearLoadingView::UIOpearLoadingView() {
  Bind(lblChapterName, "lblChapterName");
  Bind(lblChapterGameName, "lblChapterGameName");
}

std::string UIOpearLoadingView::SectionText(::GameType gameType, const ChaptersDataItem& chapter,
                                            int chapterGameId) {
  if (gameType == ::GameType::SearchLevel) return "寻物模式";
  return fmt::format("第{0}节", chapter.ChapterGameByIndex(chapterGameId) + 1);
}

void UIOpearLoadingView::Open(const UIValues& values) {
  std::shared_ptr<ChaptersDataItem> chapter;
  int chapterGameId = -1;
  try {
    GameType = std::any_cast<::GameType>(values.at(0));
    chapter = std::any_cast<std::shared_ptr<ChaptersDataItem>>(values.at(1));
    if (values.size() > 2) chapterGameId = std::any_cast<int>(values.at(2));
  } catch (const std::exception& error) {
    platform::Log::Error("UIOpearLoadingView: opened without (GameType, chapter[, chapter game]): {}",
                         error.what());
  }
  if (!chapter) return;
  chapterId = chapter->DataTemp->ID;
  if (lblChapterName) lblChapterName->SetText(chapter->DataTemp->ChapterName.str());
  if (lblChapterGameName) lblChapterGameName->SetText(SectionText(GameType, *chapter, chapterGameId));
  loading.Stop();
  loading = routines_.Start(YieldLoading(), "UIOpearLoadingView::YieldLoading");
}

void UIOpearLoadingView::OnDisActive() {
  loading.Stop();
}

platform::Task<void> UIOpearLoadingView::YieldLoading() {
  const int waitMs = platform::Random::Range(kMinWaitMs, kMaxWaitMs);
  co_await platform::WaitForSeconds(waitMs / 1000.0);
  OperaController* opera = OperaController::Current();
  if (!opera) {
    platform::Log::Error("UIOpearLoadingView: no OperaController to hand over to");
    co_return;
  }
  if (GameType == ::GameType::SearchLevel) {
    opera->YieldStattSearchGame(chapterId);
    UIManager::getInstance().Close<UIOpearLoadingView>();
    co_return;
  }
  // The opera view closes this view once it is open; the routine is not ours to stop then.
  routines_.Start(opera->YieldShowOperaFront(), "UIOpearLoadingView::YieldShowOperaFront");
}

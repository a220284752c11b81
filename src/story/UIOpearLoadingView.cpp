/*
 * Names the chapter and section about to start, then runs one routine that waits a random moment,
 * waits for the chapter's pack and hands over to OperaController. Open reads its values, fills the
 * labels and sets up the pack fetch before it starts YieldLoading, because that routine works from
 * the GameType, chapterId and packs_ left there. YieldPacks polls the fetch and drives the hint
 * line and the retry button from its state.
 */
#include "story/UIOpearLoadingView.h"

#include "battle/room/RoomManager.h"
#include "foundation/GameTool.h"
#include "platform/assets/AssetLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Waits.h"
#include "story/OperaController.h"
#include "story/StoryController.h"
#include "ui/PackWaitText.h"
#include "ui/UIManager.h"

#include <fmt/format.h>

#include <any>
#include <exception>

UIOpearLoadingView::UIOpearLoadingView() {
  Bind(lblChapterName, "lblChapterName");
  Bind(lblChapterGameName, "lblChapterGameName");
  Bind(lblHint, "lblHint");
  Bind(btnRetry, "btnRetry");
}

std::string UIOpearLoadingView::WaitText(const platform::PackProgress& progress) {
  return PackWaitText(progress, "案件资料", kHintText);
}

std::string UIOpearLoadingView::SectionText(::GameType gameType, const ChaptersDataItem& chapter,
                                            int chapterGameId) {
  // A search game has no place in the chapter's numbering, so chapterGameId is not looked at here.
  // Otherwise the position is shown plus one: 0 reads "第1节".
  if (gameType == ::GameType::SearchLevel) return "寻物模式";
  return fmt::format("第{0}节", chapter.ChapterGameByIndex(chapterGameId) + 1);
}

void UIOpearLoadingView::Open(const UIValues& values) {
  std::shared_ptr<ChaptersDataItem> chapter;
  int chapterGameId = -1;
  // A value of the wrong type makes any_cast throw. If that happens before the chapter is read,
  // chapter stays null and Open returns below without starting a load. A bad third value comes
  // after the chapter is set, so the view goes on with chapterGameId at -1.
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
  // A load left from an earlier Open stops before packs_ is replaced, since YieldPacks uses packs_
  // across its waits.
  loading.Stop();
  if (lblHint) lblHint->SetText(kHintText);
  if (btnRetry) btnRetry->GetNode()->SetActive(false);
  if (platform::Engine* engine = platform::Engine::Get()) {
    // Its fetch has started with the room (RoomManager::InitBattle waits for it too).
    packs_.emplace(engine->Assets().Root(), std::vector<std::string>{RoomManager::PackName(BattleType::PVE, chapterId)});
    packs_->Poll();
    // The button hides at once; YieldPacks shows it again if a later poll still finds the fetch
    // failed.
    GameTool::SetBtnFunc(btnRetry, [this] {
      if (packs_) packs_->Retry();
      btnRetry->GetNode()->SetActive(false);
    });
  }
  loading = routines_.Start(YieldLoading(), "UIOpearLoadingView::YieldLoading");
}

platform::Task<void> UIOpearLoadingView::YieldPacks() {
  // No packs_ means Open found no engine, and there is nothing to wait for. A pack that is already
  // there returns before the hint is touched.
  if (!packs_ || packs_->Poll().Ready()) co_return;
  // Kept so that the hint gets its own colour back after a failure has tinted it.
  const platform::Color hintColor = lblHint ? lblHint->color : platform::Color{};
  std::string logged;
  for (platform::PackProgress now = packs_->Poll(); !now.Ready(); now = packs_->Poll()) {
    const bool failed = now.state == platform::PackProgress::State::Failed;
    if (lblHint) {
      lblHint->SetText(WaitText(now));
      lblHint->color = failed ? GameTool::HexToColor("C2453A") : hintColor;
    }
    if (btnRetry && failed != btnRetry->GetNode()->ActiveSelf()) btnRetry->GetNode()->SetActive(failed);
    // The loop polls about ten times a second, so a failure is logged when its reason differs from
    // the last one logged. A poll that is not failed clears that memory, and the same reason is
    // then logged anew if it returns.
    if (failed && logged != now.why) platform::Log::Warning("UIOpearLoadingView: chapter {} waits: {}", chapterId, now.why);
    logged = failed ? now.why : std::string();
    co_await platform::WaitForRealMilliseconds(100);
  }
  if (lblHint) {
    lblHint->SetText(kHintText);
    lblHint->color = hintColor;
  }
  if (btnRetry) btnRetry->GetNode()->SetActive(false);
}

void UIOpearLoadingView::OnDisActive() {
  // Stops the wait alone. YieldShowOperaFront runs in routines_ without this handle, so it is not
  // cut off here when it closes the view.
  loading.Stop();
}

platform::Task<void> UIOpearLoadingView::YieldLoading() {
  const int waitMs = platform::Random::Range(kMinWaitMs, kMaxWaitMs);
  // Dividing by 1000.0 keeps the fraction: 1250 ms waits 1.25 s, where integer division would give
  // 1.
  co_await platform::WaitForSeconds(waitMs / 1000.0);
  // The pack is checked after the random wait, so one that arrives in that time shows no progress
  // line.
  co_await YieldPacks();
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

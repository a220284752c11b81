// UIOpearLoadingView: the short loading screen before a chapter game's front
// opera or a search game. It shows the chapter's name and "第{N}节" (the
// game's place in the chapter) or "寻物模式" (search mode), waits a moment
// (a random 800 to 2000 ms) and then hands over to OperaController.
//
// The chapter's pack (chapter<N>: its find levels and search scenes) must be
// on this machine first: in the browser it is fetched while the view shows,
// and if that takes longer than the wait, the hint line says why the view
// waits (WaitText: the bytes fetched, a retry under way, or a failure with
// a button to try again) instead of the game stopping in the middle of a read.
//
//   co_await UIManager::getInstance().Open<UIOpearLoadingView>(
//       {std::any(GameType::FindLevel), std::any(chapterItem), std::any(chapterGameId)});
//   co_await UIManager::getInstance().Open<UIOpearLoadingView>(
//       {std::any(GameType::SearchLevel), std::any(chapterItem)});
#pragma once

#include "foundation/GameType.h"
#include "platform/assets/PackFetch.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/routine/TaskHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tables/modules/ChaptersDataModule.h"
#include "ui/UIBase.h"

#include <memory>
#include <optional>
#include <string>

class UIOpearLoadingView : public UIBase {
 public:
  static constexpr const char* ClassName = "UIOpearLoadingView";
  static constexpr int kMinWaitMs = 800;
  static constexpr int kMaxWaitMs = 2000;  // excluded

  UIOpearLoadingView();

  void Open(const UIValues& values) override;
  void OnDisActive() override;

  // "第{N}节" for a chapter game, "寻物模式" for a search game.
  static std::string SectionText(::GameType gameType, const ChaptersDataItem& chapter, int chapterGameId);
  // The hint line while the chapter's pack is not there yet, e.g. "正在下载案件资料 1.2 / 2.9 MB"
  // (1258291 of 3040870 bytes), "网络不稳定，正在重试（第 2 次）…" (tries 1 failed, 2 next);
  // kHintText once it is there.
  static std::string WaitText(const platform::PackProgress& progress);
  static constexpr const char* kHintText = "正在整理线索···";

  platform::Text* lblChapterName = nullptr;
  platform::Text* lblChapterGameName = nullptr;
  platform::Text* lblHint = nullptr;
  platform::Button* btnRetry = nullptr;
  ::GameType GameType = ::GameType::FindLevel;
  int chapterId = 0;

 private:
  platform::Task<void> YieldLoading();
  // Until the chapter's pack is there, the hint line says how far it has come.
  platform::Task<void> YieldPacks();

  std::optional<platform::PackFetch> packs_;

  platform::TaskHandle loading;
  platform::RoutineScope routines_;  // the last member: stopped first
};

// UIOpearLoadingView: the short loading screen before a chapter game's front
// opera or a search game. It shows the chapter's name and "第{N}节" (the
// game's place in the chapter) or "寻物模式" (search mode), waits a moment
// (a random 800 to 2000 ms) and then hands over to OperaController.
//
//   co_await UIManager::getInstance().Open<UIOpearLoadingView>(
//       {std::any(GameType::FindLevel), std::any(chapterItem), std::any(chapterGameId)});
//   co_await UIManager::getInstance().Open<UIOpearLoadingView>(
//       {std::any(GameType::SearchLevel), std::any(chapterItem)});
#pragma once

#include "foundation/GameType.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/routine/TaskHandle.h"
#include "platform/ui/Text.h"
#include "tables/modules/ChaptersDataModule.h"
#include "ui/UIBase.h"

#include <memory>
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

  platform::Text* lblChapterName = nullptr;
  platform::Text* lblChapterGameName = nullptr;
  ::GameType GameType = ::GameType::FindLevel;
  int chapterId = 0;

 private:
  platform::Task<void> YieldLoading();

  platform::TaskHandle loading;
  platform::RoutineScope routines_;  // the last member: stopped first
};

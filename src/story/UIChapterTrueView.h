// UIChapterTrueView: the question before a completed chapter is replayed.
// Yes empties the chapter's progress, closes the box and runs the caller's
// action (which starts the first game again); no only closes.
//
//   UIChapterTrueView* ask = co_await UIManager::getInstance().Open<UIChapterTrueView>();
//   ask->SetData(1, [card] { card->StartNextGame(); });
#pragma once

#include "platform/ui/Button.h"
#include "ui/UIBase.h"

#include <functional>

class UIChapterTrueView : public UIBase {
 public:
  static constexpr const char* ClassName = "UIChapterTrueView";

  UIChapterTrueView() {
    Bind(btnYes, "btnYes");
    Bind(btnNo, "btnNo");
  }

  void InitView() override;
  void SetData(int chapter, std::function<void()> yes);
  void OnBtnYes();
  void OnBtnNo();

  int chapterId = 0;
  std::function<void()> yesAction;
  platform::Button* btnYes = nullptr;
  platform::Button* btnNo = nullptr;
};

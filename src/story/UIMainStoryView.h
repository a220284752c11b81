// UIMainStoryView: the story page of the main screen: the chapter list
// (`listStory`) and the chapter information box it opens.
//
//   UIMainStoryView* page = co_await UIManager::getInstance().Open<UIMainStoryView>();
//   page->OpenInfoTip(chapter);            // opens UIStoryInfoView for it
#pragma once

#include "foundation/GameAction.h"
#include "platform/engine/RoutineScope.h"
#include "story/UIMainStoryScrollView.h"
#include "ui/UIBase.h"

class UIMainStoryView : public UIBase {
 public:
  static constexpr const char* ClassName = "UIMainStoryView";

  UIMainStoryView() { Bind(listStory, "listStory"); }

  void Open(const UIValues& values) override;
  void OnActive() override;
  void OnDisActive() override;
  void OpenInfoTip(std::shared_ptr<ChaptersDataItem> dataItem);

  UIMainStoryScrollView* listStory = nullptr;

 private:
  // A completed game or chapter changes what the cards show.
  void OnProgressChanged();
  GameAction<int, int> onGame_;
  GameAction<int> onStory_;
  platform::RoutineScope routines_;  // the last member: stopped first
};

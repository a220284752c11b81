// UIItemMainStory: one chapter card of the story list. Shows the chapter's
// picture, number, title and progress, locked or unlocked, and starts its
// next chapter game (or, with every game done, asks before a replay).
//
//   card->UpdateContent(chapter, /*isSelected=*/false);   // the list does this
//   // taps: btnStart, btnInfo, btnSearch, btnChange
//
// Children bound by name: picBackGround, lblTitle, lblIndex, lblProgress,
// btnChange, groupFind, groupSearch, picLock, btnStart, btnInfo, picComplete,
// and btnSearch, which the template puts outside groupSearch so that the
// chapter's search game can be started although the search group stays hidden.
#pragma once

#include "foundation/MonoBase.h"
#include "platform/engine/RoutineScope.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tables/modules/ChaptersDataModule.h"
#include "ui/ChildBinder.h"

#include <memory>

class UIItemMainStory : public MonoBase {
 public:
  static constexpr const char* kBackgroundFolder = "ChapterBackGroud/";
  // A card shows the chapter's picture cut to the card ("Chapter_1_card"),
  // which the asset step writes beside the full-screen one.
  static constexpr const char* kCardSuffix = "_card";

  UIItemMainStory();

  void UpdateContent(std::shared_ptr<ChaptersDataItem> item, bool isSelected = false);
  const std::shared_ptr<ChaptersDataItem>& Chapter() const { return chapter; }

  void OnBtnStart();
  void OnBtnInfo();
  void OnBtnSearch();
  void OnBtnChange() {}

  void Awake() override;

  platform::Image* picBackGround = nullptr;
  platform::Text* lblTitle = nullptr;
  platform::Text* lblIndex = nullptr;
  platform::Text* lblProgress = nullptr;
  platform::Button* btnChange = nullptr;
  platform::Node* groupFind = nullptr;
  platform::Node* groupSearch = nullptr;
  platform::Node* picLock = nullptr;
  platform::Button* btnStart = nullptr;
  platform::Button* btnInfo = nullptr;
  platform::Node* picComplete = nullptr;
  platform::Button* btnSearch = nullptr;

 private:
  void StartNextGame();
  void ShowProgress();

  ChildBinder binder_;
  std::shared_ptr<ChaptersDataItem> chapter;
  std::string shownIcon;
  platform::RoutineScope routines_;  // the last member: stopped first
};

// UIBottomSearchBase: one slot of the search bar, standing for one target
// group being asked for. Show pops it in (scale 0 to 1 in 0.5 s); Close, at
// the end of a found element's flight, shrinks it away in 0.5 s, then asks
// the picture for the next target, shows it in the same slot if there is one
// and lets the picture check for the end of the game. UIBottomSearchItem shows
// the group's silhouette, UIBottomSearchText its name.
//
//   slot->SetLevel(level);  // the picture whose targets it shows (the battle view fills the bar)
//   slot->Show(104);      // "樱桃", popping in
//   slot->Close();        // found: the next target takes the slot
#pragma once

#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "ui/UIBase.h"

#include <memory>

class SearchElementDataItem;
class SearchLevel;

class UIBottomSearchBase : public UIBase {
 public:
  static constexpr float kScaleTime = 0.5f;

  int SearchElementGroupIndex = -1;
  std::shared_ptr<SearchElementDataItem> searchElementData;

  // The group's SearchElement row; the slot kinds fill their picture or name from it.
  virtual void RefreshItem(int groupIndex);
  void Show(int groupIndex);
  void Close() override;
  // Hidden at once, any pop or close of a game before this one dropped.
  void Hide();
  bool IsClosing() const { return closing_; }
  void SetLevel(SearchLevel* level);

  void OnDestroy() override;

 private:
  platform::Ref<SearchLevel> level_;
  platform::Tween scaleTween_;
  bool closing_ = false;
};

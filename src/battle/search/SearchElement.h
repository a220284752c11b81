// SearchElement: one element placed on a search picture: its picture
// ("picItem"), the button that catches taps on it ("btnClick"), the group it
// belongs to and its grade, both set on the template. A tap asks the player's
// score card to check the group; a find hides the element at once and flies
// a copy of it into the group's slot of the search bar.
//
//   {"name": "SearchElement_7", "components": [{"type": "SearchElement", "groupIndex": 103,
//    "searchGrade": 2, "ItemIcon": "..."}], "children": [{"name": "picItem"}, {"name": "btnClick"}]}
//   element->OnShow(true);              // the one element of its group in this game
//   if (element->OnFind()) ...          // false when it was found already
#pragma once

#include "foundation/MonoBase.h"
#include "platform/scene/Ref.h"
#include "tables/TableEnums.h"

#include <string>

namespace platform {
class Button;
class Image;
class RectTransform;
}  // namespace platform

class SearchElement : public MonoBase {
 public:
  static constexpr const char* ClassName = "SearchElement";
  // Canvas units the copy rises before it flies to the bar, and the two flights' seconds.
  static constexpr float kRise = 100.f;
  static constexpr float kRiseTime = 0.3f;
  static constexpr float kFlyTime = 0.5f;

  platform::Ref<platform::Image> picItem;
  platform::Ref<platform::Button> btnClick;
  std::string ItemIcon;
  int ItemId = 0;
  int groupIndex = 0;
  ::SearchGrade searchGrade = ::SearchGrade::Normal;
  int LevelId = 0;
  bool isFind = false;

  void Awake() override;
  void OnDestroy() override;

  // Not found yet: the find sound plays, it counts as found and its flight starts.
  bool OnFind();
  void OnShow(bool isShow);
  bool IsFind() const { return isFind; }
  // The copy that flies to the bar; the element itself is hidden.
  void ShowFindAnimation();
  // The tap: the player's score card checks the group (a hint taps this way too).
  void OnBtnClick();
  // Hidden again, not found: the state of an element before a game's selection.
  void ResetElement();

  int GroupIndex() const { return groupIndex; }
  ::SearchGrade SearchGrade() const { return searchGrade; }
  platform::RectTransform& RectTransform() const;

 private:
  void Bind();

  bool bound_ = false;
  int clickListener_ = -1;
};

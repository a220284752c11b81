// UIFindMarkItem: one item to find in one half of a picture. The two marks of
// an item share a groupIndex; tapping either reports the find to the picture
// (LevelItem::FindMarkPair), which marks both and scores once. A found mark shows
// its circle (filled in over 0.3 s); a hinted one shows its marker and runs a
// trail round its corners until it is found.
//
// Children: "btnClick" (the button over the item), "picSelectMask" (the
// found circle, a filled image), "picTip" (the hint marker) and "Trail".
//
//   {"type": "UIFindMarkItem", "groupIndex": 2, "specialIcon": ""}
//   mark->Init(1101);          // not found, no hint, no trail
//   mark->ShowTip();           // the tip item points here
//   if (mark->SetFind()) ...   // false when it was found already
#pragma once

#include "foundation/MonoBase.h"
#include "platform/core/Math.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <string>
#include <vector>

namespace platform {
class Button;
class Image;
class Node;
class RectTransform;
class TrailRenderer;
}  // namespace platform

class LevelItem;
class SoundManager;

class UIFindMarkItem : public MonoBase {
 public:
  static constexpr const char* ClassName = "UIFindMarkItem";
  // Seconds of one round of the hint trail.
  static constexpr float kTrailRound = 2.f;
  // Seconds for the found circle to fill.
  static constexpr float kSelectFill = 0.3f;

  int groupIndex = 0;
  std::string specialIcon;
  bool isSpecial = false;
  platform::Ref<platform::Button> btnClick;
  platform::Ref<platform::Image> picSelect;
  platform::Ref<platform::Image> picTip;
  platform::Ref<platform::TrailRenderer> trailRenderer;
  platform::NodeRef rectTrail;
  bool isFind = false;
  int LevelID = 0;
  // The picture the mark belongs to (set when the picture is made).
  LevelItem* levelItem = nullptr;
  // The sound its find plays on, handed by its picture (the round's); a lone
  // mark no picture has handed one plays on the game's.
  SoundManager* sound = nullptr;
  std::vector<platform::Vec3> listTrailPoint;
  int indexTrailPoint = 0;
  platform::Tween tweener;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Init(int levelId);
  bool IsFind() const { return isFind; }
  void SetIsFind(bool value);
  // Finds the mark with its sound; false when it was found already.
  bool SetFind();
  void ShowTip();
  void CloseTrail();
  void OnBtnClick();
  // Found by the player's tap: a pending hint on the group is spent and a
  // special clue flies to the bottom bar.
  void OnFound();

  int GroupIndex() const { return groupIndex; }
  bool IsSpecial() const { return isSpecial; }
  const std::string& SpecialIcon() const { return specialIcon; }


 private:
  void Bind();
  void RunTrail();
  void FlySpecial();

  bool bound_ = false;
  int clickListener_ = -1;
};

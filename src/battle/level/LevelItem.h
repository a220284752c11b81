// LevelItem: the root of one find-level picture: two halves, "TopMask/Top"
// and "BottomMask/Bottom", each a window onto the same picture with one
// difference, always panned and zoomed together. Every item is a pair of
// UIFindMarkItems with one groupIndex, one in each half.
//
//   {"name": "LevelItem_1101", "components": [{"type": "LevelItem", "ItemId": 1101, "MaxScale": 3}],
//    "children": [{"name": "TopMask", "children": [{"name": "Top", ...}]}, {"name": "BottomMask", ...}]}
//   level->Init(levelManager);          // every mark unfound, every actor may be given its groups
//   level->FindMarkPair(*tappedMark);   // both halves found, the player scores once
//   level->EnterItem();                 // no pan, no zoom
//   level->OnActionOnScale(+0.5f);      // zoom in, at most MaxScale
//   level->OnActionOnDrag({1, 0});      // pan, never past the picture's edge
#pragma once

#include "foundation/MonoBase.h"
#include "platform/core/Math.h"
#include "platform/scene/Ref.h"

#include <tsl/ordered_map.h>

#include <array>
#include <vector>

class IBattleScreen;
class DragBehavior;
class LevelManager;
class UIFindMarkItem;

class LevelItem : public MonoBase {
 public:
  static constexpr const char* ClassName = "LevelItem";
  using MarkPair = std::array<platform::Ref<UIFindMarkItem>, 2>;

  int ItemId = 1001;
  float DragOffest = 1;
  float ScaleOffest = 1;
  float MaxScale = 3;
  int FindTotal = 0;
  tsl::ordered_map<int, MarkPair> dicMarkItem;
  std::vector<platform::Ref<UIFindMarkItem>> MarkItemArray;
  platform::NodeRef top;
  platform::NodeRef bottom;
  platform::Ref<DragBehavior> topBehavior;
  platform::Ref<DragBehavior> bottomBehavior;
  platform::NodeRef topMask;
  float singleHeight = 0;
  platform::Vec3 touchPos;

  void Awake() override;
  void OnDestroy() override;

  // Ready for a round: the level it belongs to, every mark unfound.
  void Init(LevelManager& level);
  void EnterItem();
  // The player found the group of `tapped`: both marks of the pair show as
  // found, the special clue flies, and the player's card scores the find
  // once. False when the pair was found already.
  bool FindMarkPair(UIFindMarkItem& tapped);
  // The first group (map order) of which neither mark is found; nullptr when none.
  const MarkPair* GetNotFindMarkItem() const;
  std::vector<UIFindMarkItem*> GetSpecialFindMarkArray() const;
  UIFindMarkItem* GetFindMarkItem(int groupIndex, bool isTop) const;
  const std::vector<platform::Ref<UIFindMarkItem>>& GetAllFindMark() const { return MarkItemArray; }
  // A tap on the picture that hit no item, at this screen position.
  void OnBtnClick(platform::Vec2 pointer);
  void OnActionOnDrag(platform::Vec2 delta);
  void OnActionOnScale(float delta);
  // The battle screen of the round this picture plays in; nullptr when none.
  IBattleScreen* Screen() const;

 private:
  // The once-only part of creation; Init calls it too, for a picture made hidden.
  void Create();
  void Subscribe(DragBehavior* behavior);
  void Unsubscribe(DragBehavior* behavior);

  bool created_ = false;
  LevelManager* level_ = nullptr;
};

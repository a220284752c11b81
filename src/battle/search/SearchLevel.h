// SearchLevel: the root of a search picture's template: the window
// "GroupMask" and inside it the draggable picture "GroupMask/Drag" with every
// placed element. Init makes the game's selection (how many groups are shown
// and of which grade, which element of each, the targets and their asking
// order) and asks for the first 6 (text) or 5 (silhouettes); each find brings
// in the next; the game is won when every target is found.
//
//   level->Init(row, SearchType::Text);   // selection made, 6 targets asked for
//   level->OnCheckSearch(104);            // a tap on group 104: found, or a wrong tap
//   int next = level->GetCurSearch();     // the next target into the bar, -1 when none is left
//   level->OnCheckGameEnd();              // all found: the game ends with its result
//   level->OnActionOnScale(+0.5f);        // zoom in, at most MaxScale
//   level->OnActionOnDrag({1, 0});        // pan, never past the picture's edge
#pragma once

#include "foundation/GameResult.h"
#include "foundation/SearchType.h"
#include "foundation/MonoBase.h"
#include "platform/core/Math.h"
#include "platform/scene/Ref.h"
#include "tables/TableEnums.h"

#include <tsl/ordered_map.h>

#include <map>
#include <memory>
#include <vector>

class IBattleScreen;
class ActorBattleData;
class DragBehavior;
class SearchElement;
class SearchLevelDataItem;
class SearchLevelManager;

class SearchLevel : public MonoBase {
 public:
  static constexpr const char* ClassName = "SearchLevel";
  using ElementRef = platform::Ref<SearchElement>;

  std::vector<ElementRef> searchItems;
  tsl::ordered_map<int, std::map<::SearchGrade, std::vector<ElementRef>>> dicAllElement;
  tsl::ordered_map<int, ElementRef> dicShowElement;
  tsl::ordered_map<int, ElementRef> dicAllSearchElement;
  tsl::ordered_map<int, ElementRef> dicCurSearchElement;
  tsl::ordered_map<int, bool> dicSearchItem;
  std::shared_ptr<SearchLevelDataItem> levelData;
  float DragOffest = 1;
  float ScaleOffest = 1;
  float MaxScale = 3;
  platform::Ref<DragBehavior> dragBehavior;
  platform::NodeRef dragTransform;
  platform::NodeRef dragMask;
  float singleHeight = 0;
  std::vector<int> listAllGroupIndex;
  int curSearchIndex = 0;
  std::vector<int> allSearchGroupIndexArray;
  platform::Vec3 touchPos;

  void Awake() override;
  void OnDestroy() override;

  // The selection for one game of this row, asking for the first targets of
  // the search type. A row asking for more groups than the picture can show
  // gets what it can (logged); a row whose ranges are missing throws
  // std::invalid_argument.
  void Init(std::shared_ptr<SearchLevelDataItem> row, ::SearchType searchType, SearchLevelManager& manager);
  void ShowElement();
  // The next target into the asked-for set; -1 when every target has been asked for.
  int GetCurSearch();
  SearchElement* GetElement(int groupIndex) const;
  void OnCheckSearch(int groupIndex);
  void OnCheckGameEnd();
  // A wrong tap at this screen position fills the wrong-tap gauge.
  void OnBtnClick(platform::Vec2 pointer);
  void OnActionOnDrag(platform::Vec2 delta);
  void OnActionOnScale(float delta);

  // The first target being asked for (map order), or nullptr.
  SearchElement* GetNotSearchElement() const;
  std::vector<int> GetCurSearchArrray() const;
  ::GameResult GetResult() const;
  int SearchCount() const { return searchCount_; }
  int ElementTotal() const { return elementTotal_; }
  // The player's score card in the room this picture plays in; nullptr before Init.
  ActorBattleData* Self() const;
  // The battle screen of the round this picture plays in; nullptr when none.
  IBattleScreen* Screen() const;

 private:
  void Create();
  void Subscribe(bool on);
  // The elements as the selection rules see them: group -> grade -> how many.
  tsl::ordered_map<int, std::map<::SearchGrade, int>> Catalog() const;

  // The manager that loaded this picture: the room and round it plays in.
  SearchLevelManager* manager_ = nullptr;
  int searchCount_ = 0;
  int elementTotal_ = 0;
  bool created_ = false;
  bool ended_ = false;
};

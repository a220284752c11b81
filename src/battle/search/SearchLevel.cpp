/*
 * Runs one search picture: which elements are shown, which groups are asked for, and when the game
 * is won. Create indexes the placed elements by group and grade once; each Init then resets them,
 * draws the row's numbers, shows one element per chosen group and picks the targets among those.
 * Targets move from the full list into the asked set through GetCurSearch, and OnCheckSearch moves
 * them on to the found set or reports a miss to the battle manager. OnCheckGameEnd compares found
 * with targets and ends the room's game. Pan and zoom come from the DragBehavior and share one
 * clamp, which keeps the picture over its window.
 */
#include "battle/search/SearchLevel.h"

#include "battle/level/BattleManager.h"
#include "battle/level/DragBehavior.h"
#include "battle/room/ActorBattleData.h"
#include "battle/room/RoomManager.h"
#include "battle/search/SearchElement.h"
#include "battle/search/SearchLevelManager.h"
#include "battle/search/SearchRules.h"
#include "foundation/GameConfig.h"
#include "foundation/RoomHost.h"
#include "platform/core/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/RangeDataModule.h"
#include "tables/modules/SearchLevelDataModule.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// Turns the id of a Range row into a random draw from it. A missing row throws, which breaks off
// the Init that asked for it.
int DrawRange(int rangeId) {
  auto ranges = DataModuleManger::getInstance().GetDataModule<RangeDataModule>();
  auto range = ranges ? ranges->GetData(rangeId) : nullptr;
  if (!range) throw std::invalid_argument("no Range row " + std::to_string(rangeId));
  return range->GetRandom();
}

}  // namespace

void SearchLevel::Awake() {
  Create();
}

void SearchLevel::Create() {
  // Both Awake and Init call this, so whichever comes first does the work. A repeat would
  // subscribe twice and append the same elements to searchItems again.
  if (created_) return;
  created_ = true;
  platform::Node& node = *GetNode();
  dragTransform = node.Find("GroupMask/Drag");
  dragMask = node.Find("GroupMask");
  if (!dragTransform || !dragMask) {
    platform::Log::Error("SearchLevel: {} lacks GroupMask/Drag", node.Path());
  } else {
    dragBehavior = dragTransform->GetComponent<DragBehavior>();
    singleHeight = dragMask->Transform().GetRect().height;
  }
  Subscribe(true);
  for (SearchElement* element : node.GetComponentsInChildren<SearchElement>(true))
    searchItems.emplace_back(element);
  dicAllElement.clear();
  for (std::size_t i = 0; i < searchItems.size(); ++i) {
    SearchElement& element = *searchItems[i];
    element.ItemId = static_cast<int>(i) + 1;
    // The position in this list matters: Init picks an element by the index that
    // SearchRules::ChooseShown returns for its group and grade.
    dicAllElement[element.groupIndex][element.searchGrade].push_back(&element);
  }
  listAllGroupIndex.clear();
  for (const auto& [group, grades] : dicAllElement) listAllGroupIndex.push_back(group);
}

void SearchLevel::Subscribe(bool on) {
  DragBehavior* drag = dragBehavior.Get();
  // Without a drag behavior there is nothing to attach to or detach from, so the picture takes no
  // pan, zoom or background click.
  if (drag == nullptr) return;
  auto scale = GameAction<float>::Bind(this, &SearchLevel::OnActionOnScale);
  auto pan = GameAction<platform::Vec2>::Bind(this, &SearchLevel::OnActionOnDrag);
  auto click = GameAction<platform::Vec2>::Bind(this, &SearchLevel::OnBtnClick);
  if (on) {
    drag->ActionOnScale.Add(scale);
    drag->ActionOnDrag.Add(pan);
    drag->ActionOnClick.Add(click);
  } else {
    drag->ActionOnScale.Remove(scale);
    drag->ActionOnDrag.Remove(pan);
    drag->ActionOnClick.Remove(click);
  }
}

void SearchLevel::OnDestroy() {
  Subscribe(false);
}

// Reduces the elements to counts, so the selection rules need no scene nodes: two Normal elements
// in group 104 become catalog[104][Normal] = 2.
tsl::ordered_map<int, std::map<SearchGrade, int>> SearchLevel::Catalog() const {
  tsl::ordered_map<int, std::map<SearchGrade, int>> catalog;
  for (const auto& [group, grades] : dicAllElement)
    for (const auto& [grade, elements] : grades) catalog[group][grade] = static_cast<int>(elements.size());
  return catalog;
}

// Starts a new game on the picture. The old state is cleared and the elements hidden before
// anything can throw, so a failed start leaves no targets of the previous game behind. The order
// after that is fixed: targets are chosen from the shown groups, and the first ones are asked for
// only when the target list is complete.
void SearchLevel::Init(std::shared_ptr<SearchLevelDataItem> row, ::SearchType searchType,
                       SearchLevelManager& manager) {
  Create();
  manager_ = &manager;
  levelData = std::move(row);
  dicShowElement.clear();
  dicAllSearchElement.clear();
  dicCurSearchElement.clear();
  dicSearchItem.clear();
  allSearchGroupIndexArray.clear();
  curSearchIndex = 0;
  ended_ = false;
  for (const auto& element : searchItems)
    if (element) element->ResetElement();
  if (!levelData) throw std::invalid_argument("SearchLevel: no level row");
  const SearchLevel_Item& data = *levelData->DataTemp;

  elementTotal_ = DrawRange(data.ElementTotal);
  searchCount_ = DrawRange(data.SearchCount);
  const std::vector<std::pair<SearchGrade, int>> distribution(levelData->DicDistribution.begin(),
                                                              levelData->DicDistribution.end());
  // DrawRange goes along as a callback, so the rules can draw from Range rows without knowing the
  // tables.
  const auto counts = SearchRules::GradeCounts(elementTotal_, distribution, DrawRange);

  // Every group of the picture may be drawn again in a game of its own.
  listAllGroupIndex.clear();
  for (const auto& [group, grades] : dicAllElement) listAllGroupIndex.push_back(group);
  for (const auto& [group, shown] : SearchRules::ChooseShown(counts, Catalog(), listAllGroupIndex)) {
    // The index is valid because Catalog counted these same lists; dicAllElement must not change
    // between the two.
    SearchElement* element = dicAllElement[group][shown.grade][shown.index].Get();
    dicShowElement[group] = element;
  }
  ShowElement();

  std::vector<int> shownGroups;
  for (const auto& [group, element] : dicShowElement) shownGroups.push_back(group);
  // A picture that cannot hold the row's numbers still makes a game: the
  // groups it could show, and as many targets as there are.
  if (static_cast<int>(shownGroups.size()) < elementTotal_)
    platform::Log::Error("SearchLevel: {} shows {} groups of the {} asked for", GetNode()->Name(),
                         shownGroups.size(), elementTotal_);
  allSearchGroupIndexArray = SearchRules::ChooseTargets(std::move(shownGroups), searchCount_);
  if (static_cast<int>(allSearchGroupIndexArray.size()) < searchCount_) {
    platform::Log::Error("SearchLevel: {} targets asked for, {} groups shown", searchCount_,
                         allSearchGroupIndexArray.size());
    // Lowered to what was really chosen: with 12 targets asked for and 9 groups shown, the game
    // has 9.
    searchCount_ = static_cast<int>(allSearchGroupIndexArray.size());
  }
  for (int group : allSearchGroupIndexArray) dicAllSearchElement[group] = dicShowElement[group];

  const int asked = GameConfig::DicSearchTypeSearchCount().at(searchType);
  // Asking for more than there are is harmless: with 3 targets and 5 asked, the last two calls
  // return -1 and change nothing.
  for (int i = 0; i < asked; ++i) GetCurSearch();
}

void SearchLevel::ShowElement() {
  for (const auto& element : searchItems) {
    if (!element) continue;
    auto shown = dicShowElement.find(element->groupIndex);
    // Comparing the element itself, not just its group, keeps the other elements of a chosen group
    // hidden.
    element->OnShow(shown != dicShowElement.end() && shown->second.Get() == element.Get());
  }
}

// Moves the next target into the asked set and returns its group, or -1 once the list is used up.
// The index only advances here, so a target is handed out once per game.
int SearchLevel::GetCurSearch() {
  if (curSearchIndex >= static_cast<int>(allSearchGroupIndexArray.size())) return -1;
  const int group = allSearchGroupIndexArray[curSearchIndex];
  dicCurSearchElement[group] = dicAllSearchElement[group];
  ++curSearchIndex;
  return group;
}

SearchElement* SearchLevel::GetElement(int groupIndex) const {
  auto found = dicShowElement.find(groupIndex);
  return found == dicShowElement.end() ? nullptr : found->second.Get();
}

// Decides whether a tapped group is a find or a miss. A find needs the group to be asked for now
// and not found before; a shown element whose turn has not come counts as a miss. The end of the
// game is not checked here but separately in OnCheckGameEnd, so the last find can still play its
// flight.
void SearchLevel::OnCheckSearch(int groupIndex) {
  auto asked = dicCurSearchElement.find(groupIndex);
  SearchElement* element = asked == dicCurSearchElement.end() ? nullptr : asked->second.Get();
  if (element && !dicSearchItem.contains(groupIndex) && element->OnFind()) {
    // Recorded before the card and the room hear of it, so whatever they trigger already sees the
    // group as found.
    dicSearchItem[groupIndex] = true;
    if (ActorBattleData* self = Self()) self->AddSearchCount(1);
    if (manager_) manager_->Room().TriggerActionOnSearchElement(manager_->Room().PlayerId(), groupIndex);
    dicCurSearchElement.erase(groupIndex);
    return;
  }
  // A shown element that is not asked for: where it sits on screen is where the player tapped.
  SearchElement* tapped = GetElement(groupIndex);
  // Stays at zero when there is no camera or the group has no shown element.
  platform::Vec2 at{};
  if (platform::Camera* camera = platform::Camera::Main(); camera && tapped) {
    const platform::Vec3 world = tapped->GetNode()->Transform().Position();
    at = camera->WorldToScreenPoint({world.x, world.y});
  }
  OnBtnClick(at);
}

void SearchLevel::OnCheckGameEnd() {
  // The sizes rule out an unfinished game cheaply: 4 found of 5 targets returns here. Only when
  // they match is each target looked up.
  if (ended_ || dicSearchItem.size() != dicAllSearchElement.size()) return;
  for (const auto& [group, element] : dicAllSearchElement) {
    auto found = dicSearchItem.find(group);
    if (found == dicSearchItem.end() || !found->second) return;
  }
  // Set before EndGame, so a further call, even one made while the game is ending, does not end it
  // twice.
  ended_ = true;
  // Only the room this picture plays in ends: a picture left behind by another game ends nothing.
  RoomHost* rooms = RoomHost::Instance();
  if (rooms && manager_ && rooms->RoomManager().get() == &manager_->Room()) rooms->EndGame(true);
}

::GameResult SearchLevel::GetResult() const {
  // Counts are enough: OnCheckSearch records only asked groups, which come from the targets, so
  // equal sizes mean the same groups.
  return dicSearchItem.size() == dicAllSearchElement.size() ? ::GameResult::Win : ::GameResult::Lose;
}

// Reached by a click on the picture's background and by a miss in OnCheckSearch; both are passed
// on as a penalty at that screen point.
void SearchLevel::OnBtnClick(platform::Vec2 pointer) {
  touchPos = {pointer.x, pointer.y, 0};
  if (manager_) manager_->Battle().OnPenaltyValue(touchPos);
}

// nullptr until Init has set the manager, or when the player has no card in the room.
ActorBattleData* SearchLevel::Self() const {
  return manager_ ? manager_->Room().GetActorData(manager_->Room().PlayerId()) : nullptr;
}

SearchElement* SearchLevel::GetNotSearchElement() const {
  // Found groups leave the asked set at once, so the first entry is still to be found; nullptr
  // when nothing is asked for.
  return dicCurSearchElement.empty() ? nullptr : dicCurSearchElement.begin()->second.Get();
}

std::vector<int> SearchLevel::GetCurSearchArrray() const {
  std::vector<int> groups;
  for (const auto& [group, element] : dicCurSearchElement) groups.push_back(group);
  return groups;
}

void SearchLevel::OnActionOnDrag(platform::Vec2 delta) {
  if (!dragTransform || !dragMask) return;
  platform::RectTransform& rt = dragTransform->Transform();
  const platform::Vec2 p = rt.AnchoredPosition();
  const platform::Rect rect = rt.GetRect();
  const platform::Vec3 scale = rt.LocalScale();
  // The window is the screen's width: its half stands for half the screen.
  const float limitX =
      std::max(rect.width * scale.x * 0.5f - dragMask->Transform().GetRect().width * 0.5f, 0.f);
  // Half the scaled picture minus half the window is how far it may move before an edge shows:
  // 1000 wide at scale 2 in a window of 800 gives 1000 - 400 = 600 each way. The floor of 0 keeps
  // a picture smaller than its window centred and the clamp's bounds in order.
  const float limitY = std::max(rect.height * scale.y * 0.5f - singleHeight * 0.5f, 0.f);
  float x = p.x + delta.x * DragOffest, y = p.y + delta.y * DragOffest;
  x = std::max(std::min(x, limitX), -limitX);
  y = std::max(std::min(y, limitY), -limitY);
  rt.SetAnchoredPosition({x, y});
}

void SearchLevel::OnActionOnScale(float delta) {
  if (!dragTransform) return;
  float s = dragTransform->Transform().LocalScale().x + delta * ScaleOffest;
  s = std::clamp(s, 1.f, MaxScale);
  dragTransform->Transform().SetLocalScale({s, s, s});
  // Zooming out shrinks the pan limits, so an empty drag clamps the position again: 1000 wide in a
  // window of 800, an offset of 600 at scale 2 is pulled back to 100 at scale 1.
  OnActionOnDrag({0, 0});
}

// nullptr before Init; the find flight then falls back to the UI root as its layer.
IBattleScreen* SearchLevel::Screen() const {
  return manager_ ? manager_->Battle().Screen() : nullptr;
}

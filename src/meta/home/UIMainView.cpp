/*
 * Runs the main screen: the gold, power, name and head display, the power countdown, and the tabs
 * with their pages. Open fills the display from the player, and the listeners added in OnActive
 * keep it current until OnDisActive removes them. A tab change goes from OnToggle, which decides
 * whether it may proceed, to YieldToggle, which opens or hides the page while the tab's busy flag
 * is up. PlacePage puts an opened page under its tab's root and enters it in dicPages, which Close
 * and YieldToggle use to find pages to hide. Init has to bring up the story page first; until then
 * Open only refreshes the display.
 */
#include "meta/home/UIMainView.h"

#include "foundation/EventManager.h"
#include "foundation/GameServices.h"
#include "foundation/GameTool.h"
#include "foundation/SoundManager.h"
#include "meta/home/UIPlayerInfo.h"
#include "meta/home/UISelectHeadItem.h"
#include "meta/home/UISelectHeadView.h"
#include "meta/home/UISettingView.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Waits.h"
#include "platform/ui/ToggleGroup.h"
#include "player/PlayerInfo.h"
#include "story/StoryController.h"
#include "story/UIMainStoryView.h"
#include "ui/PopupBoxManager.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

#include <string>

namespace {

constexpr const char* kHeadFolder = "PlayerIcon/";

// These helpers skip a null element, so callers need not check what the template holds.
void SetShown(platform::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}
void SetShown(platform::Text* label, bool shown) {
  if (label) label->GetNode()->SetActive(shown);
}
void SetText(platform::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

struct UIMainView::TabParts {
  platform::Toggle* toggle;
  // Points at the view's own flag, so every TabParts made for a tab shares it: YieldToggle lowers
  // the flag that OnToggle raised through another copy.
  bool* busy;
  platform::Text* lblN;
  platform::Text* lblS;
  platform::Node* root;
  const char* clickEvent;
};

UIMainView::TabParts UIMainView::Parts(Tab tab) {
  switch (tab) {
    case Tab::PVP:
      return {togPVP, &pvp, lblPvpN, lblPvpS, PVPRoot, "UI_PVP_Click"};
    case Tab::Shop:
      return {togShop, &shop, lblShopN, lblShopS, ShopRoot, "UI_Shop_Click"};
    case Tab::Story:
    default:
      return {togStory, &story, lblStoryN, lblStoryS, StoryRoot, "UI_Story_Click"};
  }
}

UIMainView::UIMainView() {
  Bind(lblGold, "lblGold");
  Bind(lblPower, "lblPower");
  Bind(togStory, "togStory");
  Bind(togShop, "togShop");
  Bind(togPVP, "togPVP");
  Bind(lblStoryN, "lblStoryN");
  Bind(lblStoryS, "lblStoryS");
  Bind(lblShopN, "lblShopN");
  Bind(lblShopS, "lblShopS");
  Bind(lblPvpN, "lblPvpN");
  Bind(lblPvpS, "lblPvpS");
  Bind(btnAddGold, "btnAddGold");
  Bind(btnAddPower, "btnAddPower");
  Bind(lblPowerTime, "lblPowerTime");
  Bind(picPlayerIcon, "picPlayerIcon");
  Bind(lblPlayerName, "lblPlayerName");
  Bind(btnPlayer, "btnPlayer");
  Bind(picTopMask, "picTopMask");
  Bind(GroupTop, "GroupTop");
  Bind(StoryRoot, "StoryRoot");
  Bind(PVPRoot, "PVPRoot");
  Bind(ShopRoot, "ShopRoot");
  Bind(picAddPower, "picAddPower");
}

void UIMainView::InitView() {
  UIBase::InitView();
  platform::ToggleGroup* group = nullptr;
  // The toggle group is looked up on the parent of togStory, and all the tabs are then put into
  // that one group.
  if (togStory && togStory->GetNode()->Parent())
    group = togStory->GetNode()->Parent()->GetComponent<platform::ToggleGroup>();
  for (Tab tab : {Tab::Story, Tab::PVP, Tab::Shop}) {
    platform::Toggle* toggle = Parts(tab).toggle;
    if (toggle && group) toggle->SetGroup(group);
    if (!toggle) continue;
    toggle->onValueChanged.AddListener([this, tab](bool isOn) { OnToggle(tab, isOn); });
    // A tab that the template saves as on sends no change: its labels start right here.
    ShowTabState(tab, toggle->IsOn());
  }
  GameTool::SetBtnFunc(btnAddGold, [this] { OpenToggleShop(); });
  GameTool::SetBtnFunc(btnAddPower, [this] {
    // At full power or above the button does nothing.
    if (Power() > kFullPower - 1) return;
    if (Hooks.ShowAddPowerTip)
      Hooks.ShowAddPowerTip();
    else
      PopupBoxManager::ShowTip("体力每30分钟恢复1点");
  });
  GameTool::SetBtnFunc(btnPlayer, [this] {
    // The lambda captures nothing on purpose: the closure is gone once this statement ends, while
    // the coroutine runs on. Anything it needs must be passed as a parameter, as Open and OnToggle
    // do with self.
    routines_.Start(
        []() -> platform::Task<void> { co_await UIManager::getInstance().Open<UIPlayerInfo>(); }(), "UIMainView: open UIPlayerInfo");
  });
  SetShown(picTopMask, false);
}

int UIMainView::Power() const {
  PlayerInfo* player = StoryController::Player();
  // Without a player the power reads as 0, so the screen treats it as not full.
  return player ? player->GetResNum(static_cast<int>(GameItemType::Power)) : 0;
}

void UIMainView::ShowHead(const std::string& icon) {
  StoryController::ShowSprite(routines_, picPlayerIcon, icon, kHeadFolder);
}

void UIMainView::LogEvent(const std::string& name) const {
  GameServices::Instance().LogEvent(name, "");
}

void UIMainView::OnActive() {
  EventManager::ActionOnResNumChanged.Add(GameAction<int, int>::Bind(this, &UIMainView::OnResNumChanged));
  if (PlayerInfo* player = StoryController::Player()) {
    // Kept in members because OnDisActive must hand Remove the same actions that were added here.
    onName_ = [this](const std::string& name) { SetText(lblPlayerName, name); };
    onHead_ = [this](const std::string& icon) { ShowHead(icon); };
    player->ActionOnNameCHange.Add(onName_);
    player->ActionOnHeadCHange.Add(onHead_);
  }
}

void UIMainView::OnDisActive() {
  // The action is built anew, so the removal relies on naming the same object and method as in
  // OnActive.
  EventManager::ActionOnResNumChanged.Remove(GameAction<int, int>::Bind(this, &UIMainView::OnResNumChanged));
  if (PlayerInfo* player = StoryController::Player()) {
    player->ActionOnNameCHange.Remove(onName_);
    player->ActionOnHeadCHange.Remove(onHead_);
  }
  // The countdown comes back with the next RefreshPower, from Open or from a change of power.
  yieldPowerTime.Stop();
}

void UIMainView::OnResNumChanged(int itemId, int num) {
  if (itemId == static_cast<int>(GameItemType::Gold)) SetText(lblGold, std::to_string(num));
  if (itemId != static_cast<int>(GameItemType::Power)) return;
  SetText(lblPower, std::to_string(num));
  RefreshPower();
}

void UIMainView::Open(const UIValues& /*values*/) {
  if (PlayerInfo* player = StoryController::Player()) {
    SetText(lblGold, std::to_string(player->GetResNum(static_cast<int>(GameItemType::Gold))));
    SetText(lblPower, std::to_string(Power()));
    SetText(lblPlayerName, player->Name);
    ShowHead(player->Icon);
  }
  RefreshPower();
  // The story view exists only once Init has opened it.
  if (!_mainStoryView) return;
  routines_.Start([](platform::Ref<UIMainView> self) -> platform::Task<void> {
    co_await UIManager::getInstance().Open<UIMainStoryView>();
    // This view may have gone while the story page opened, hence the weak reference and the check.
    if (self) self->SwitchOn(self->togStory);
  }(this), "UIMainView: open UIMainStoryView");
}

void UIMainView::Close() {
  for (auto& [name, page] : dicPages) {
    if (!page || !page->GetNode()->ActiveSelf()) continue;
    // Cleared before the page is hidden, so a callback left on it cannot run from this hide. Pages
    // already hidden are passed over and keep theirs.
    page->CloseCallBack = nullptr;
    page->Show(false);
  }
}

platform::Task<void> UIMainView::Init() {
  _mainStoryView = co_await UIManager::getInstance().Open<UIMainStoryView>();
  // Placed here and not left to the tab change: if the template saves togStory as on, SwitchOn
  // changes nothing and YieldToggle never runs.
  PlacePage(*_mainStoryView, StoryRoot);
  SwitchOn(togStory);
}

void UIMainView::PlacePage(UIBase& page, platform::Node* root) {
  // A page already under its root keeps its layout. A newly moved one is stretched over the whole
  // root: anchors at opposite corners, with no extra size and no offset.
  if (root && page.GetNode()->Parent() != root) {
    page.GetNode()->SetParent(root, false);
    page.GetNode()->Transform().SetAnchors({0, 0}, {1, 1});
    page.GetNode()->Transform().SetSizeDelta({0, 0});
    page.GetNode()->Transform().SetAnchoredPosition({0, 0});
  }
  if (dicPages.find(page.ViewName()) == dicPages.end()) dicPages[page.ViewName()] = &page;
}

void UIMainView::SwitchOn(platform::Toggle* toggle) {
  if (toggle && !toggle->IsOn()) toggle->SetIsOn(true);
}

void UIMainView::RefreshPower() {
  const int power = Power();
  SetShown(picAddPower, power < kFullPower);
  if (power >= kFullPower) {
    SetText(lblPowerTime, "全满");
    yieldPowerTime.Stop();
    return;
  }
  SetText(lblPowerTime, GameTool::TimeToString(Hooks.PowerAddTime ? Hooks.PowerAddTime() : 0));
  // The old countdown is stopped before a new one starts, so repeated refreshes never leave two
  // writing the same label.
  yieldPowerTime.Stop();
  yieldPowerTime = routines_.Start(YieldPowerTime(), "UIMainView::YieldPowerTime");
}

platform::Task<void> UIMainView::YieldPowerTime() {
  while (Power() <= kFullPower - 1) {
    co_await platform::WaitForSeconds(1);
    // Power may have filled up during the second's wait. The routine then shows the full state
    // itself and ends, without relying on RefreshPower being called.
    if (Power() >= kFullPower) {
      SetText(lblPowerTime, "全满");
      SetShown(picAddPower, false);
      co_return;
    }
    SetText(lblPowerTime, GameTool::TimeToString(Hooks.PowerAddTime ? Hooks.PowerAddTime() : 0));
  }
}

void UIMainView::ShowTabState(Tab tab, bool isOn) {
  TabParts parts = Parts(tab);
  SetShown(parts.lblN, !isOn);
  SetShown(parts.lblS, isOn);
  // A tab going off only swaps its labels. The mask and GroupTop follow the tab that comes on, so
  // the order in which the two changes arrive does not matter.
  if (!isOn) return;
  SetShown(picTopMask, tab == Tab::PVP);
  SetShown(GroupTop, tab != Tab::Shop);
}

void UIMainView::OnToggle(Tab tab, bool isOn) {
  TabParts parts = Parts(tab);
  // A change that arrives while the tab's page is still being opened or hidden is dropped.
  if (*parts.busy) return;
  // The story page is built in; the other two count as built once their hook is set. OpenPage
  // calls those hooks unchecked and depends on this test.
  const bool built =
      tab == Tab::Story || (tab == Tab::PVP ? bool(Hooks.OpenRankPage) : bool(Hooks.OpenShopPage));
  if (isOn && !built) {
    // The page is not built yet: say so and go back to the story.
    PopupBoxManager::ShowTip(tab == Tab::PVP ? "对战模式即将开放" : "商店即将开放");
    // This runs inside the toggle's own change event, so the switch back waits for the next frame
    // instead of changing the toggles from within it.
    routines_.Start([](platform::Ref<UIMainView> self) -> platform::Task<void> {
      co_await platform::NextFrame();
      if (self) self->SwitchOn(self->togStory);
    }(this), "UIMainView: back to the story tab");
    return;
  }
  // Only the tab that comes on is logged and heard: going from Story to PVP logs UI_PVP_Click and
  // nothing for Story.
  if (isOn) {
    LogEvent(parts.clickEvent);
    SoundManager::getInstance().PlaySound(SoundName::MainButton, false);
  }
  *parts.busy = true;
  // The busy flag is raised before the start, so a routine that finishes without waiting still
  // leaves it lowered.
  routines_.Start(YieldToggle(tab, isOn), "UIMainView::YieldToggle");
}

platform::Task<void> UIMainView::YieldToggle(Tab tab, bool isOn) {
  TabParts parts = Parts(tab);
  ShowTabState(tab, isOn);
  // A page that fails to open must not leave the busy flag up, or the tab would ignore every later
  // change.
  try {
    if (isOn) {
      UIBase* page = co_await OpenPage(tab);
      if (page) PlacePage(*page, parts.root);
    } else if (UIBase* page = tab == Tab::Story ? static_cast<UIBase*>(_mainStoryView) : nullptr) {
      page->CloseCallBack = nullptr;
      page->Show(false);
    } else {
      // Pages from the hooks have no pointer of their own here, so they are found by their parent:
      // those directly under this tab's root are hidden.
      for (auto& [name, each] : dicPages)
        if (each && each->GetNode()->Parent() == parts.root) each->Show(false);
    }
  } catch (const std::exception& error) {
    platform::Log::Error("UIMainView: the tab's page failed: {}", error.what());
  }
  *parts.busy = false;
}

platform::Task<UIBase*> UIMainView::OpenPage(Tab tab) {
  switch (tab) {
    case Tab::PVP:
      co_return co_await Hooks.OpenRankPage();
    case Tab::Shop:
      co_return co_await Hooks.OpenShopPage();
    case Tab::Story:
    default:
      // The pointer is renewed on each opening, so hiding the story tab later acts on the view
      // that Open last returned.
      _mainStoryView = co_await UIManager::getInstance().Open<UIMainStoryView>();
      co_return _mainStoryView;
  }
}


// UIMainView: the home screen. A top bar with the player's head, name, gold
// and power (with the time to the next power point), and three tabs at the
// bottom: story (UIMainStoryView), versus and shop. The versus and shop pages
// open through Hooks once they exist; until then their tab shows a tip and
// the story tab comes back.
//
//   UIMainView* main = co_await UIManager::getInstance().Open<UIMainView>();
//   co_await main->Init();                 // once, at boot: the story page
//   main->OpenToggleShop();                // what the gold counter does
//   main->RefreshPower();
//
// MetaInstall::Wire fills the boot stage and the hook that open the main view
// (GameStage::OpenMainView, GameStage::BackToMainView) and the story's way back to it.
#pragma once

#include "foundation/Hook.h"
#include "foundation/MulticastAction.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/routine/TaskHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/UIBase.h"

#include <tsl/ordered_map.h>

#include <functional>
#include <string>

namespace platform {
class Engine;
}
class UIMainStoryView;

class UIMainView : public UIBase {
 public:
  static constexpr const char* ClassName = "UIMainView";
  static constexpr int kFullPower = 5;

  struct MainHooks {
    // PowerAddController.PowerAddTime: seconds to the next power point.
    Hook<int()> PowerAddTime;
    // PowerAddController.ShowAddPowerTip; empty: a plain tip.
    Hook<void()> ShowAddPowerTip;
    // UIManager.Open<UIRankView> / Open<UIShopView>; empty: a tip, the page is not built yet.
    Hook<platform::Task<UIBase*>()> OpenRankPage;
    Hook<platform::Task<UIBase*>()> OpenShopPage;
  };
  static inline MainHooks Hooks;

  UIMainView();

  void InitView() override;
  void Open(const UIValues& values) override;
  void OnActive() override;
  void OnDisActive() override;
  void Close() override;

  platform::Task<void> Init();
  void OpenTogglePVP() { SwitchOn(togPVP); }
  void OpenToggleShop() { SwitchOn(togShop); }
  void OpenToggleStory() { SwitchOn(togStory); }
  void RefreshPower();

  // Registers the meta views with the engine and fills the main view's stages.

  platform::Text* lblGold = nullptr;
  platform::Text* lblPower = nullptr;
  platform::Toggle* togStory = nullptr;
  platform::Toggle* togShop = nullptr;
  platform::Toggle* togPVP = nullptr;
  platform::Text* lblStoryN = nullptr;
  platform::Text* lblStoryS = nullptr;
  platform::Text* lblShopN = nullptr;
  platform::Text* lblShopS = nullptr;
  platform::Text* lblPvpN = nullptr;
  platform::Text* lblPvpS = nullptr;
  platform::Button* btnAddGold = nullptr;
  platform::Button* btnAddPower = nullptr;
  platform::Text* lblPowerTime = nullptr;
  platform::Image* picPlayerIcon = nullptr;
  platform::Text* lblPlayerName = nullptr;
  platform::Button* btnPlayer = nullptr;
  platform::Node* picTopMask = nullptr;
  platform::Node* GroupTop = nullptr;
  platform::Node* StoryRoot = nullptr;
  platform::Node* PVPRoot = nullptr;
  platform::Node* ShopRoot = nullptr;
  platform::Node* picAddPower = nullptr;

  tsl::ordered_map<std::string, platform::Ref<UIBase>> dicPages;
  bool pvp = false;
  bool story = false;
  bool shop = false;
  UIMainStoryView* _mainStoryView = nullptr;
  platform::TaskHandle yieldPowerTime;

 private:
  enum class Tab { Story, PVP, Shop };
  struct TabParts;
  TabParts Parts(Tab tab);

  void OnToggle(Tab tab, bool isOn);
  platform::Task<void> YieldToggle(Tab tab, bool isOn);
  void ShowTabState(Tab tab, bool isOn);
  platform::Task<UIBase*> OpenPage(Tab tab);
  void PlacePage(UIBase& page, platform::Node* root);
  // Switches a tab on as a tap would (its report and sound included).
  void SwitchOn(platform::Toggle* toggle);
  platform::Task<void> YieldPowerTime();
  int Power() const;
  void ShowHead(const std::string& icon);
  void OnResNumChanged(int itemId, int num);
  void LogEvent(const std::string& name) const;

  GameAction<const std::string&> onName_;
  GameAction<const std::string&> onHead_;
  platform::RoutineScope routines_;  // the last member: stopped first
};

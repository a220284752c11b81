// PopupBoxManager: the game's modal boxes and tips. Box requests queue up and
// are shown one at a time, each after the previous one has closed; all box
// views live under the popup layer (PopupBoxRoot).
//
//   PopupBoxData data;
//   data.title = "提示";
//   data.info = "网络未连接";
//   PopupBoxManager::Show(data);                     // queued, shown when the layer is up
//   PopupBoxManager::ShowTip("当前正在游戏中···");
//   PopupBoxManager::Close(PopupBoxType::Yes);       // what the box's buttons do
//
// isInit makes a burst of Show calls open the layer once; isOpen keeps one box
// on screen. A box's opening and closing are called on the bus
// (EventNames::OnPopupBoxShow, true and false): a round stops its clock meanwhile. A layer or box that cannot be loaded is logged and the queue
// stays where it is.
#pragma once

#include "foundation/SingleBase.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/scene/Ref.h"
#include "ui/PopupBoxData.h"
#include "ui/PopupBoxRoot.h"
#include "ui/PopupBoxTipUI.h"
#include "ui/PopupBoxYesOrNoUI.h"
#include "ui/PopupBoxYesUI.h"

#include <deque>
#include <string>

class PopupBoxManager : public SingleBase<PopupBoxManager> {
 public:
  platform::Ref<PopupBoxRoot> _popupBoxRoot;
  platform::Ref<PopupBoxYesUI> _popupBoxYesUi;
  platform::Ref<PopupBoxYesOrNoUI> _popupBoxYesOrNoUi;
  platform::Ref<PopupBoxTipUI> _popupBoxTips;
  static inline bool isInit = false;
  std::deque<PopupBoxData> listData;
  bool isOpen = false;

  static void Show(PopupBoxData data);
  static void ShowTip(std::string text);
  static void Close(PopupBoxType type);

  // Shows the next queued box unless one is open.
  platform::Task<void> ShowPopupBox();
  void StartShowPopupBox();

  // Forgets the queue and the views: a new run (tests) starts from nothing.
  static void Release() {
    instance.reset();
    isInit = false;
  }

 private:
  platform::Task<void> YieldShow(PopupBoxData data);
  platform::Task<void> YieldShowTip(std::string text);
  // Opens the popup layer and draws it above its siblings.
  platform::Task<void> OpenRoot();
  template <typename T>
  platform::Task<T*> Loaded(platform::Ref<T>& slot, bool isZero);

  platform::RoutineScope routines;  // the last member: stopped first
};

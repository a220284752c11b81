/*
 * Runs box requests and tips as routines on the single manager. YieldShow queues a request, opens
 * the layer and calls ShowPopupBox; when a box has closed, its view calls StartShowPopupBox, which
 * takes the next request. Tips use the same layer but touch neither listData nor isOpen.
 */
#include "ui/PopupBoxManager.h"

#include "foundation/EventManager.h"
#include "foundation/EventNames.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "ui/UIManager.h"

#include <utility>

void PopupBoxManager::Show(PopupBoxData data) {
  PopupBoxManager& manager = getInstance();
  manager.routines.Start(manager.YieldShow(std::move(data)), "PopupBoxManager::YieldShow");
}

void PopupBoxManager::ShowTip(std::string text) {
  PopupBoxManager& manager = getInstance();
  manager.routines.Start(manager.YieldShowTip(std::move(text)), "PopupBoxManager::YieldShowTip");
}

void PopupBoxManager::StartShowPopupBox() {
  routines.Start(ShowPopupBox(), "PopupBoxManager::ShowPopupBox");
}

platform::Task<void> PopupBoxManager::OpenRoot() {
  PopupBoxRoot* root = co_await UIManager::getInstance().Open<PopupBoxRoot>();
  _popupBoxRoot = root;
  root->GetNode()->SetAsLastSibling();
}

platform::Task<void> PopupBoxManager::YieldShow(PopupBoxData data) {
  listData.push_back(std::move(data));
  // The request is already queued, so a second Show during the opening can stop here: its box
  // follows when the first one closes.
  if (isInit) co_return;
  isInit = true;
  co_await OpenRoot();
  co_await ShowPopupBox();
  isInit = false;
}

template <typename T>
platform::Task<T*> PopupBoxManager::Loaded(platform::Ref<T>& slot, bool isZero) {
  if (!slot) {
    platform::NodeRef layer = _popupBoxRoot ? _popupBoxRoot->GetNode() : nullptr;
    slot = co_await UIManager::getInstance().LoadView<T>(layer, isZero);
  }
  co_return slot.Get();
}

platform::Task<void> PopupBoxManager::ShowPopupBox() {
  if (listData.empty() || isOpen) co_return;
  // Set before the load is awaited, so another ShowPopupBox that runs meanwhile returns without
  // taking a request.
  isOpen = true;
  PopupBoxData data = std::move(listData.front());
  listData.pop_front();
  // The two-button view derives from PopupBoxYesUI, so one pointer serves both and the virtual
  // SetData fills the right one.
  PopupBoxYesUI* box = nullptr;
  if (data.PopupBoxType == PopupBoxType::Yes)
    box = co_await Loaded(_popupBoxYesUi, true);
  else
    box = co_await Loaded(_popupBoxYesOrNoUi, true);
  box->SetData(data);
  EventManager::Call(EventNames::OnPopupBoxShow, true);
}

void PopupBoxManager::Close(PopupBoxType type) {
  PopupBoxManager& self = getInstance();
  if (!self._popupBoxRoot) return;
  // Cleared before the view closes: the end of that close starts ShowPopupBox, which shows nothing
  // while isOpen is set.
  self.isOpen = false;
  if (type == PopupBoxType::YesOrNo)
    UIManager::getInstance().Close<PopupBoxYesOrNoUI>();
  else
    UIManager::getInstance().Close<PopupBoxYesUI>();
  EventManager::Call(EventNames::OnPopupBoxShow, false);
}

platform::Task<void> PopupBoxManager::YieldShowTip(std::string text) {
  co_await OpenRoot();
  PopupBoxTipUI* tip = co_await Loaded(_popupBoxTips, false);
  tip->SetText(std::move(text));
}

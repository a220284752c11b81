/*
 * Covers the screen with one animation and uncovers it with another, running a caller's callback
 * at the end of each. A request starts a routine that loads the view if there is none, opens it
 * and passes the callbacks to Play, which fires the start trigger. From there the animator drives
 * the flow: its state exits reach OnStateExit, which runs the open callback, fires the end trigger
 * and later runs the close callback. The view stores one pair of callbacks, so a new Play replaces
 * those of a transition still running.
 */
#include "story/UICutScenesView.h"

#include "platform/core/Log.h"
#include "story/StoryController.h"
#include "ui/UIManager.h"

#include <fmt/format.h>

#include <utility>

void UICutScenesView::OnShow(CutScene cutScene, std::function<void()> open, std::function<void()> close) {
  UIManager::getInstance().Start(YieldShow(cutScene, std::move(open), std::move(close)), "UICutScenesView::YieldShow");
}

platform::Task<void> UICutScenesView::YieldShow(CutScene cutScene, std::function<void()> open,
                                                std::function<void()> close) {
  UIManager& ui = UIManager::getInstance();
  if (!ui.GetView<UICutScenesView>()) {
    // No parent of its own: the view loads on its layer (the game's cut-scene
    // root, UIManager::SetViewLayer), or under the interface root without one.
    platform::NodeRef layer;
    co_await ui.LoadView<UICutScenesView>(layer, true);
  }
  UICutScenesView* view = co_await ui.Open<UICutScenesView>();
  view->Play(cutScene, std::move(open), std::move(close));
}

void UICutScenesView::InitView() {
  UIBase::InitView();
  for (size_t i = 0; i < cutScenesArray.size(); ++i) {
    cutScenesArray[i] = GetChildElement<platform::Node>(fmt::format("CutScenes_{}", i + 1));
    if (!cutScenesArray[i]) platform::Log::Error("UICutScenesView: the template has no CutScenes_{}", i + 1);
  }
  _animator = GetNode()->GetComponent<platform::Animator>();
  if (!_animator) platform::Log::Error("UICutScenesView: the template has no Animator");
}

void UICutScenesView::OnActive() {
  Listen();
}

void UICutScenesView::Listen() {
  // A listenerId of 0 means not listening. This lets OnActive and Play both call Listen without
  // adding a second listener, which would fire the end trigger twice for one exit.
  if (_animator && !listenerId)
    listenerId = _animator->AddStateExitListener([this](const std::string& state) { OnStateExit(state); });
}

void UICutScenesView::OnDisActive() {
  if (_animator && listenerId) _animator->RemoveStateExitListener(listenerId);
  listenerId = 0;
}

void UICutScenesView::Play(CutScene cutScene, std::function<void()> open, std::function<void()> close) {
  openCallBack = std::move(open);
  // The caller's callback is wrapped so that the view closes after it, even when the caller passed
  // an empty one.
  closeCallBack = [close = std::move(close)] {
    if (close) close();
    UIManager::getInstance().Close<UICutScenesView>();
  };
  const int index = static_cast<int>(cutScene);
  for (size_t i = 0; i < cutScenesArray.size(); ++i)
    if (cutScenesArray[i]) cutScenesArray[i]->SetActive(static_cast<int>(i) == index);
  if (!_animator) {
    // A template without its animator still lets the game go on.
    if (openCallBack) openCallBack();
    closeCallBack();
    return;
  }
  // The view may have become active before its creation work found the animator.
  Listen();
  // Enum values count from 0 and the template's names from 1: Black is 1, so it shows
  // cutScenesArray[1], which is "CutScenes_2", and fires "Start_2".
  _animator->SetTrigger(fmt::format("Start_{}", index + 1));
}

void UICutScenesView::OnStateExit(const std::string& state) {
  for (int n = 1; n <= 2; ++n) {
    if (state == fmt::format("CutScenes{}Start", n)) {
      // Taken before the call: the callback may start another transition.
      std::function<void()> open = std::exchange(openCallBack, nullptr);
      if (open) open();
      if (_animator) _animator->SetTrigger(fmt::format("End_{}", n));
      return;
    }
    if (state == fmt::format("CutScenes{}End", n)) {
      // Emptied before the call, so that callbacks stored by a new transition started from inside
      // it are not cleared afterwards.
      std::function<void()> close = std::exchange(closeCallBack, nullptr);
      if (close) close();
      SetMask(false);
      return;
    }
  }
}

/*
 * Runs a view from its one-time setup through showing and hiding. EnsureInit does the setup for
 * whichever caller comes first, Awake or Show among them. With an AnimationPlayTools, a close
 * parks its last steps in CloseAction, and OnTriggerCloseAction takes them out and runs them.
 * Without one, the view is hidden within the Show call.
 */
#include "ui/UIBase.h"

#include <utility>

void UIBase::Awake() {
  MonoBase::Awake();
  EnsureInit();
}

void UIBase::OnEnable() {
  MonoBase::OnEnable();
  OnActive();
}

void UIBase::OnDisable() {
  MonoBase::OnDisable();
  OnDisActive();
}

void UIBase::EnsureInit() {
  if (initDone_) return;
  initDone_ = true;
  viewName = GetNode()->Name();
  InitView();
}

void UIBase::InitView() {
  AnimationPlayTools = GetNode()->GetComponent<::AnimationPlayTools>();
  // The map has to be filled before Apply and GetChildElement, which both look names up in it.
  objDic = ChildBinder::Collect(*GetNode());
  binder_.Apply(objDic, viewName);
  picCloseMask_ = GetChildElement<platform::Image>("picCloseMask_");
}

void UIBase::SetMask(bool isShow) {
  if (picCloseMask_) picCloseMask_->GetNode()->SetActive(isShow);
}

void UIBase::Show(bool isShow, const UIValues& value) {
  EnsureInit();
  if (isShow)
    ShowOpen(value);
  else
    ShowClose();
}

void UIBase::ShowOpen(const UIValues& value) {
  closing_ = false;
  // Drops the rest of an unfinished close, so a late OnTriggerCloseAction cannot hide the reopened
  // view.
  CloseAction = nullptr;
  GetNode()->SetActive(true);
  Open(value);
  if (!AnimationPlayTools)
    SetMask(false);
  else if (IsAutoPlayOpenAnimation)
    OnPlayOpenAnimation(nullptr);
}

void UIBase::OnPlayOpenAnimation(std::function<void()> action) {
  if (!AnimationPlayTools) return;
  SetMask(true);
  AnimationPlayTools->OnPlayOpen([this, action = std::move(action)] {
    SetMask(false);
    if (action) action();
    OpenAnimationCallBack();
  });
}

void UIBase::ShowClose() {
  SetMask(true);
  if (!AnimationPlayTools) {
    SetMask(false);
    if (CloseCallBack) CloseCallBack();
    GetNode()->SetActive(false);
    Close();
    return;
  }
  closing_ = true;
  if (IsAutoPlayCloseAnimation) {
    // Parked instead of being run straight from the animation's callback, so OnTriggerCloseAction
    // can end the close early. The animation's end then finds nothing left to run.
    CloseAction = [this] {
      if (CloseCallBack) CloseCallBack();
      FinishClose();
    };
    AnimationPlayTools->OnPlayClose([this] { OnTriggerCloseAction(); });
    return;
  }
  CloseAction = [this] { FinishClose(); };
  AnimationPlayTools->OnPlayClose([this] {
    if (CloseCallBack) CloseCallBack();
  });
}

void UIBase::FinishClose() {
  // Close comes last, with the view hidden and closing_ cleared, because an override may start
  // further work, as a box does with the next queued request.
  closing_ = false;
  SetMask(false);
  GetNode()->SetActive(false);
  Close();
}

void UIBase::OnTriggerCloseAction(std::function<void()> /*action*/) {
  // Taken out first, so a second trigger (or the animation's end) does not close twice.
  std::function<void()> pending = std::exchange(CloseAction, nullptr);
  if (pending) pending();
}

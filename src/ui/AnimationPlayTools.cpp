/*
 * Plays the Open and Close animations and runs a callback when the matching state is left. Play
 * stores the callback in its slot and sets the trigger; the animator's exit event reaches
 * OnStateExit, which empties the slot and calls it. The listener is added in OnEnable and removed
 * in OnDisable, so exits are heard only while the component is enabled.
 */
#include "ui/AnimationPlayTools.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"

#include <utility>

void AnimationPlayTools::OnPlayOpen(std::function<void()> openCallBack) {
  // Opening drops a waiting close callback without running it; OnPlayClose does the reverse.
  closeCallBack_ = nullptr;
  Play("Open", "Close", openCallBack_, std::move(openCallBack));
}

void AnimationPlayTools::OnPlayClose(std::function<void()> closeCallBack) {
  openCallBack_ = nullptr;
  Play("Close", "Open", closeCallBack_, std::move(closeCallBack));
}

void AnimationPlayTools::Play(const char* trigger, const char* other, std::function<void()>& slot,
                              std::function<void()> callBack) {
  platform::Animator* animator = GetAnimator();
  // Without a running animator no exit event would arrive, so the callback runs at once, before
  // Play returns, and the caller is not left waiting.
  if (!animator || !animator->Controller() || !IsActiveAndEnabled()) {
    platform::Log::Warning("AnimationPlayTools on {}: no running animator, \"{}\" ends at once",
                           GetNode()->Path(), trigger);
    slot = nullptr;
    if (callBack) callBack();
    return;
  }
  slot = std::move(callBack);
  animator->ResetTrigger(other);
  animator->SetTrigger(trigger);
}

void AnimationPlayTools::OnEnable() {
  MonoBase::OnEnable();
  if (platform::Animator* animator = GetAnimator())
    listenerId_ = animator->AddStateExitListener([this](const std::string& state) { OnStateExit(state); });
}

void AnimationPlayTools::OnDisable() {
  MonoBase::OnDisable();
  if (platform::Animator* animator = GetAnimator(); animator && listenerId_)
    animator->RemoveStateExitListener(listenerId_);
  // 0 stands for no listener, so a second OnDisable removes nothing.
  listenerId_ = 0;
}

void AnimationPlayTools::OnStateExit(const std::string& state) {
  std::function<void()>* slot = state == "Open"    ? &openCallBack_
                                : state == "Close" ? &closeCallBack_
                                                   : nullptr;
  if (!slot || !*slot) return;
  // Taken out first: the callback may start the next animation.
  std::function<void()> callBack = std::exchange(*slot, nullptr);
  callBack();
}

platform::Animator* AnimationPlayTools::GetAnimator() const {
  return GetNode()->GetComponent<platform::Animator>();
}

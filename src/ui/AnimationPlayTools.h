// AnimationPlayTools: plays a view's "Open" and "Close" states on the
// Animator beside it and calls back when each state is left. It listens to
// the animator's state exits from the moment it is enabled.
//
//   tools->OnPlayOpen([&] { mask->SetActive(false); });
//   tools->OnPlayClose([&] { view->SetActive(false); });
//
// Starting one animation drops the pending callback of the other, so a view
// that is reopened while it closes is not hidden by the old close.
// Without an Animator (a template mistake, logged) the callback runs at once.
#pragma once

#include "foundation/MonoBase.h"
#include "platform/scene/Animator.h"

#include <functional>
#include <string>

class AnimationPlayTools : public MonoBase {
 public:
  void OnPlayOpen(std::function<void()> openCallBack);
  void OnPlayClose(std::function<void()> closeCallBack);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Play(const char* trigger, const char* other, std::function<void()>& slot,
            std::function<void()> callBack);
  void OnStateExit(const std::string& state);
  platform::Animator* GetAnimator() const;

  std::function<void()> openCallBack_;
  std::function<void()> closeCallBack_;
  int listenerId_ = 0;
};

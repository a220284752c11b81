// UICutScenesView: the full-screen transitions between story and battle.
// Curtains draw the first picture ("CutScenes_1") across the screen, Black
// the second ("CutScenes_2"). The view's animator plays "CutScenes<N>Start"
// (covering) and "CutScenes<N>End" (uncovering); leaving the start state
// runs the open callback, under the covered screen, and fires "End_<N>";
// leaving the end state runs the close callback and closes the view.
//
//   UICutScenesView::OnShow(CutScene::Black,
//                           [] { GameManager::Instance()->StartGame(); },  // screen covered
//                           [] { platform::Log::Info("battle visible"); }); // transition over
//
// The view lives in GameManager's cut-scene layer (CutScenesRoot), above the
// views, and is created there the first time it is needed.
#pragma once

#include "platform/routine/Task.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Node.h"
#include "ui/UIBase.h"

#include <array>
#include <functional>
#include <string>

enum class CutScene { Curtains = 0, Black = 1 };

class UICutScenesView : public UIBase {
 public:
  static constexpr const char* ClassName = "UICutScenesView";

  // Plays a transition; callbacks may be empty.
  static void OnShow(CutScene cutScene, std::function<void()> openCallBack,
                     std::function<void()> closeCallBack);
  static platform::Task<void> YieldShow(CutScene cutScene, std::function<void()> openCallBack,
                                        std::function<void()> closeCallBack);

  void InitView() override;
  void OnActive() override;
  void OnDisActive() override;

  std::array<platform::Node*, 2> cutScenesArray{};
  platform::Animator* _animator = nullptr;
  std::function<void()> openCallBack;
  std::function<void()> closeCallBack;

 private:
  void Play(CutScene cutScene, std::function<void()> open, std::function<void()> close);
  void Listen();
  void OnStateExit(const std::string& state);

  int listenerId = 0;
};

// UIOperaView: plays one opera, a list of dialogue lines (Opera_Item), in a
// dialogue box over the story scene. Each line types out at talkFontTime
// seconds per character; narration (Aside) hides the portrait, a Talk line
// shows the speaker's portrait at its anchor with the speaker's name. A tap
// completes the line that is typing, or goes on to the next one; auto-play
// goes on by itself one second after a line is complete; skip leaves at once.
// The opera opens and closes with an iris (a hole in a dark cover that grows
// from or shrinks to a character anchor) when the chapter game asks for it.
//
//   UIOperaView* view = co_await UIManager::getInstance().Open<UIOperaView>();
//   view->RefreshUI(chapterGame->listOperaFront);   // ends in OperaController::OnOperaComplate
//
// Template children: picBackground, picTalk, picPerson, picNext, lblTalk,
// lblName (inside picNamePlate), lblChapterName, btnNext, btnSkip, togAuto,
// GroupMask (a CutOutMask) with tranUnmask, and the anchor groups
// PointPerson/Point_<i> and PointDialog/Point_<i>. "talkFontTime" may be set
// on the view's component.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/routine/TaskHandle.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tables/modules/OperaDataModule.h"
#include "ui/UIBase.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIOperaView : public UIBase {
 public:
  static constexpr const char* ClassName = "UIOperaView";
  static constexpr const char* kPersonFolder = "DialogActor/";

  UIOperaView();
  static void Register(platform::ComponentRegistry& registry);

  void InitView() override;
  void OnDisActive() override;

  void RefreshUI(const std::vector<int>& listOperaId);

  void OnBtnNext();
  void OnBtnSkip();
  void OnTogAuto(bool isOn);
  void OpenMask(std::function<void()> action, int index);
  void CloseMask(std::function<void()> action, int index);

  // The current line with "{PName}" replaced by the player's name.
  std::string LineText() const;

  std::vector<platform::Node*> listPointDialog;
  std::vector<platform::Node*> listPointPerson;
  platform::Image* picBackground = nullptr;
  platform::Image* picTalk = nullptr;
  platform::Image* picPerson = nullptr;
  platform::Image* picNext = nullptr;
  platform::Text* lblTalk = nullptr;
  platform::Text* lblName = nullptr;
  platform::Button* btnNext = nullptr;
  platform::Button* btnSkip = nullptr;
  platform::Toggle* togAuto = nullptr;
  platform::Node* GroupMask = nullptr;
  platform::Node* tranUnmask = nullptr;
  platform::Node* picNamePlate = nullptr;
  platform::Text* lblChapterName = nullptr;

  float talkFontTime = 0.1f;
  bool isPlayStepOver = false;
  platform::Tween _tweener;
  std::shared_ptr<OperaDataItem> data;
  platform::TaskHandle coroAutoPlay;
  std::deque<int> listOpera;
  platform::Vec3 sizeMaxUnmask{30, 30, 30};
  platform::Vec3 sizeMinUnmask{0, 0, 0};

 private:
  void BindPoints(std::vector<platform::Node*>& points, const char* group);
  void PlayNext();
  platform::Task<void> PlayStep();
  platform::Task<void> YieldAutoPlay();
  void ShowLine();
  void OnTypingEnd();
  void EndOpera();
  void Leave();
  void StopPlaying();
  void PlayMask(std::function<void()> action, int index, platform::Vec3 from, platform::Vec3 to);
  // personTween: the portrait's entrance, replayed for every Talk line.
  void RestartPersonTween();
  void ShowDialog(bool isShow);
  platform::Node* Point(int index) const;

  platform::TaskHandle playRoutine;
  platform::Tween maskTween;
  platform::Tween personTween;
  bool isEnding = false;
  platform::RoutineScope routines_;  // the last member: stopped first
};

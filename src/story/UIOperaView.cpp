/*
 * Plays a queue of dialogue line ids. RefreshUI resets the view and fills the queue, a mask may
 * open, and PlayNext then starts PlayStep for one id at a time. PlayStep loads the row and
 * portrait, ShowLine types the text, and OnTypingEnd marks the line complete, after which a tap or
 * auto-play calls PlayNext again. An empty queue leads through EndOpera to Leave, which closes the
 * view and reports to OperaController. isPlayStepOver and isEnding decide what a tap, the toggle
 * or the timer may do.
 */
#include "story/UIOperaView.h"

#include "foundation/AutoToggleObj.h"
#include "foundation/GameConfig.h"
#include "foundation/GameTool.h"
#include "foundation/ResourcesManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/ui/NodeTweens.h"
#include "player/PlayerInfo.h"
#include "story/OperaController.h"
#include "story/OperaText.h"
#include "story/StoryController.h"
#include "story/UIItemMainStory.h"
#include "tables/DataModuleManger.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>
#include <utility>

namespace {

void SetShown(platform::Component* component, bool shown) {
  if (component) component->GetNode()->SetActive(shown);
}

// Null without an engine; the callers then go on without animating.
platform::Tweener* Tweens() {
  platform::Engine* engine = platform::Engine::Get();
  return engine ? &engine->Tweens() : nullptr;
}

}  // namespace

UIOperaView::UIOperaView() {
  Bind(picBackground, "picBackground");
  Bind(picTalk, "picTalk");
  Bind(picPerson, "picPerson");
  Bind(picNext, "picNext");
  Bind(lblTalk, "lblTalk");
  Bind(lblName, "lblName");
  Bind(btnNext, "btnNext");
  Bind(btnSkip, "btnSkip");
  Bind(togAuto, "togAuto");
  Bind(GroupMask, "GroupMask");
  Bind(tranUnmask, "tranUnmask");
  Bind(picNamePlate, "picNamePlate");
  Bind(lblChapterName, "lblChapterName");
}

void UIOperaView::Register(platform::ComponentRegistry& registry) {
  registry.Register<UIOperaView>("UIOperaView")
      .Setter<bool>("IsAutoPlayOpenAnimation",
                    [](UIOperaView& view, bool on) { view.IsAutoPlayOpenAnimation = on; })
      .Setter<bool>("IsAutoPlayCloseAnimation",
                    [](UIOperaView& view, bool on) { view.IsAutoPlayCloseAnimation = on; })
      .Property("talkFontTime", &UIOperaView::talkFontTime);
}

void UIOperaView::InitView() {
  UIBase::InitView();
  BindPoints(listPointPerson, "PointPerson");
  BindPoints(listPointDialog, "PointDialog");
  for (platform::Node* point : listPointDialog) point->SetActive(false);
  GameTool::SetBtnFunc(btnNext, [this] { OnBtnNext(); });
  GameTool::SetBtnFunc(btnSkip, [this] { OnBtnSkip(); });
  if (togAuto) togAuto->onValueChanged.AddListener([this](bool isOn) { OnTogAuto(isOn); });
}

// An anchor's number is its child order under the group, not the digits in its name: the first
// child is 0. Reordering the template's children therefore moves portraits and masks. A missing
// group leaves the list empty, so no index in it is valid.
void UIOperaView::BindPoints(std::vector<platform::Node*>& points, const char* group) {
  points.clear();
  platform::Node* root = GetChildElement<platform::Node>(group);
  if (!root) {
    platform::Log::Error("UIOperaView: the template has no {}", group);
    return;
  }
  for (const auto& child : root->Children()) points.push_back(child.get());
}

// StopPlaying leaves the mask and portrait tweens alone, so they are killed here. The mask tween's
// callbacks hold this view and a raw node pointer, and its completion would carry the opera on.
void UIOperaView::OnDisActive() {
  StopPlaying();
  maskTween.Kill();
  personTween.Kill();
}

// Works on a view that has played before: the old run is stopped and its state reset before the
// new ids are queued. Clearing data makes OnBtnNext ignore taps until PlayStep has loaded the
// first row.
void UIOperaView::RefreshUI(const std::vector<int>& listOperaId) {
  StopPlaying();
  isEnding = false;
  data = nullptr;
  isPlayStepOver = false;
  SetShown(picNext, false);
  SetShown(picPerson, false);
  ShowDialog(false);
  listOpera.assign(listOperaId.begin(), listOperaId.end());
  if (togAuto) {
    togAuto->SetIsOnWithoutNotify(false);
    // Quietly switched off: its label follows by hand.
    if (auto* labels = togAuto->GetNode()->GetComponent<AutoToggleObj>()) labels->Apply(false);
  }

  OperaController* opera = OperaController::Current();
  if (lblChapterName) lblChapterName->SetText(opera ? opera->GetChapterName() : std::string());
  // The chapter's own picture is the scene behind the dialogue.
  const std::string background =
      opera && opera->_chaptersDataItem ? opera->_chaptersDataItem->DataTemp->ChapterIcon.str() : "";
  if (!background.empty())
    StoryController::ShowSprite(routines_, picBackground, background, UIItemMainStory::kBackgroundFolder);
  // Runs at once without a mask, otherwise after the mask has opened and RefreshUI has long
  // returned, so it captures this and no locals.
  auto start = [this] {
    ShowDialog(true);
    PlayNext();
  };
  if (opera && opera->IsOpenMask()) {
    OpenMask(start, opera->OpenMaskPosition());
    return;
  }
  if (GroupMask) GroupMask->SetActive(false);
  start();
}

void UIOperaView::ShowDialog(bool isShow) {
  SetShown(picTalk, isShow);
  SetShown(btnSkip, isShow);
}

// Stopping the old step first keeps two steps from taking ids off listOpera side by side.
void UIOperaView::PlayNext() {
  playRoutine.Stop();
  playRoutine = routines_.Start(PlayStep(), "UIOperaView::PlayStep");
}

platform::Task<void> UIOperaView::PlayStep() {
  // With ids {11, 12} the first call plays 11, the second plays 12 and the third finds the queue
  // empty and ends the opera.
  if (listOpera.empty()) {
    EndOpera();
    co_return;
  }
  const int id = listOpera.front();
  listOpera.pop_front();
  auto module = DataModuleManger::getInstance().GetDataModule<OperaDataModule>();
  // data is set and isPlayStepOver cleared before the portrait is awaited. A tap during the load
  // then finds this line and completes it instead of moving on to the next.
  data = module ? module->GetData(id) : nullptr;
  if (!data) throw std::runtime_error(fmt::format("UIOperaView: no Opera_Item {}", id));
  isPlayStepOver = false;
  SetShown(picNext, false);
  if (lblTalk) lblTalk->SetText("");
  if (lblName) lblName->SetText("");
  if (picNamePlate) picNamePlate->SetActive(false);

  // The reference stays good across the co_await below because RefreshUI and PlayNext stop this
  // routine before data is replaced.
  const Opera_Item& row = *data->DataTemp;
  if (data->operaType == OperaType::Aside) SetShown(picPerson, false);
  if (data->operaType == OperaType::Talk && picPerson) {
    platform::Node* point = Point(row.PersonPosition);
    if (!point)
      throw std::runtime_error(fmt::format("UIOperaView: line {} has no anchor {}", id, row.PersonPosition));
    picPerson->GetNode()->Transform().SetPosition(point->Transform().Position());
    try {
      platform::SpriteRef sprite =
          co_await ResourcesManager::GetSprite(row.PersonImage.str(), kPersonFolder, ".png");
      picPerson->SetSprite(sprite);
    } catch (const std::exception& error) {
      // A missing portrait is a content fault; the line is still worth reading.
      platform::Log::Warning("UIOperaView: no portrait {}{}.png ({})", kPersonFolder, row.PersonImage,
                             error.what());
    }
    SetShown(picPerson, true);
    RestartPersonTween();
  }
  ShowLine();
}

void UIOperaView::ShowLine() {
  const std::string text = LineText();
  if (lblName) lblName->SetText(data->DataTemp->PersonName.str());
  if (picNamePlate) picNamePlate->SetActive(!data->DataTemp->PersonName.empty());
  platform::Tweener* tweens = Tweens();
  // With nothing to type on or with, the line counts as complete at once, so the opera cannot
  // stall waiting for a tween.
  if (!tweens || !lblTalk) {
    OnTypingEnd();
    return;
  }
  lblTalk->ReserveText(text.size());  // typing it then allocates nothing
  // Kept in a member so that a tap or StopPlaying can cut the typing short.
  _tweener =
      tweens
          ->Typewriter([label = lblTalk](std::string_view shown) { label->SetText(shown); },
                       text, OperaText::TypingSeconds(text, talkFontTime))
          .SetTarget(this)
          .OnComplete([this] { OnTypingEnd(); });
}

// Reached when the typewriter finishes, when a tap completes the line, and directly from ShowLine
// when nothing can type. isPlayStepOver must be true before the timer starts, since YieldAutoPlay
// tests it after its wait. Stopping the old timer keeps two from advancing the same line.
void UIOperaView::OnTypingEnd() {
  isPlayStepOver = true;
  SetShown(picNext, true);
  if (togAuto && togAuto->IsOn()) {
    coroAutoPlay.Stop();
    coroAutoPlay = routines_.Start(YieldAutoPlay(), "UIOperaView::YieldAutoPlay");
  }
}

platform::Task<void> UIOperaView::YieldAutoPlay() {
  co_await GameConfig::WaitForSecondsByOne();
  // The flags are read after the wait because the line or the whole opera may have moved on in the
  // meantime.
  if (isPlayStepOver && !isEnding) PlayNext();
}

std::string UIOperaView::LineText() const {
  if (!data) return {};
  PlayerInfo* player = StoryController::Player();
  return OperaText::ReplacePName(data->DataTemp->DialogDes, player ? player->Name : std::string());
}

// One tap completes a typing line and the next goes on: with lines A and B, the first tap shows
// all of A and the second starts B.
void UIOperaView::OnBtnNext() {
  // Nothing to tap before the first line (the iris still opens) or once the opera ends.
  if (!data || isEnding) return;
  // A tap goes on by itself: a pending auto-play step would skip the line after it.
  coroAutoPlay.Stop();
  if (isPlayStepOver) {
    PlayNext();
    return;
  }
  // A tap while the portrait loads drops the load and shows the line at once.
  playRoutine.Stop();
  // Killed before the full text is written, or the next typewriter update would replace it with a
  // partial line.
  _tweener.Kill();
  if (lblTalk) lblTalk->SetText(LineText());
  if (lblName) lblName->SetText(data->DataTemp->PersonName.str());
  if (picNamePlate) picNamePlate->SetActive(!data->DataTemp->PersonName.empty());
  // With auto-play on, a line completed by a tap goes on by itself too.
  OnTypingEnd();
}

// Switching on while a line is complete moves on at once, without the one-second pause. While a
// line is still typing nothing happens here, because OnTypingEnd reads the toggle itself.
// Switching off cancels the pending step and leaves the line as it is.
void UIOperaView::OnTogAuto(bool isOn) {
  if (!isOn) {
    coroAutoPlay.Stop();
    return;
  }
  if (data && isPlayStepOver && !isEnding) PlayNext();
}

// Leaves without the closing mask. isEnding goes up first, so a second tap returns at the guard.
// The mask tween is killed because a skip during the opening would otherwise still run its
// completion and start the dialogue.
void UIOperaView::OnBtnSkip() {
  if (isEnding) return;
  isEnding = true;
  StopPlaying();
  maskTween.Kill();
  OperaController::LogEvent("Game_Story_Jump", "");
  Leave();
}

// PlayStep comes here once the queue is empty. isEnding is raised before the closing mask starts,
// so taps, skip and auto-play are ignored while it shrinks, and Leave is not run a second time.
void UIOperaView::EndOpera() {
  if (isEnding) return;
  isEnding = true;
  StopPlaying();
  OperaController* opera = OperaController::Current();
  if (opera && opera->IsCloseMask()) {
    CloseMask([this] { Leave(); }, opera->CloseMaskPosition());
    return;
  }
  if (GroupMask) GroupMask->SetActive(false);
  Leave();
}

// Both endings, the skip and the emptied queue, meet here. The view is asked to close before the
// controller is told, so whatever OnOperaComplate does comes after that request.
void UIOperaView::Leave() {
  UIManager::getInstance().Close<UIOperaView>();
  if (OperaController* opera = OperaController::Current()) opera->OnOperaComplate();
}

void UIOperaView::StopPlaying() {
  _tweener.Kill();
  coroAutoPlay.Stop();
  playRoutine.Stop();
}

// Opening and closing differ in direction alone: with the default sizes the hole grows from scale
// 0 to 30 here and shrinks from 30 to 0 in CloseMask.
void UIOperaView::OpenMask(std::function<void()> action, int index) {
  PlayMask(std::move(action), index, sizeMinUnmask, sizeMaxUnmask);
}

void UIOperaView::CloseMask(std::function<void()> action, int index) {
  PlayMask(std::move(action), index, sizeMaxUnmask, sizeMinUnmask);
}

// The action is what carries the opera on, so it runs on both paths: at once when a part is
// missing, otherwise when the tween completes. Killing maskTween is how callers keep it from
// running.
void UIOperaView::PlayMask(std::function<void()> action, int index, platform::Vec3 from, platform::Vec3 to) {
  platform::Node* point = Point(index);
  platform::Tweener* tweens = Tweens();
  if (!GroupMask || !tranUnmask || !point || !tweens) {
    // A bad anchor is a content fault; the opera goes on without its iris.
    platform::Log::Error("UIOperaView: no mask effect at anchor {}", index);
    if (GroupMask) GroupMask->SetActive(false);
    if (action) action();
    return;
  }
  GroupMask->SetActive(true);
  tranUnmask->Transform().SetPosition(point->Transform().Position());
  // Set by hand so that the hole does not appear at the scale the last mask left before the
  // tween's first update.
  tranUnmask->Transform().SetLocalScale(from);
  maskTween.Kill();
  platform::Node* hole = tranUnmask;
  maskTween = tweens
                  ->FromTo([hole](platform::Vec3 scale) { hole->Transform().SetLocalScale(scale); }, from, to,
                           GameConfig::TimeOperalMask)
                  .SetEase(platform::Ease::Linear)
                  .SetTarget(tranUnmask)
                  .OnComplete([this, action = std::move(action)] {
                    // The cover goes before the action runs, because the action may start the
                    // dialogue or close the view. Calling an empty std::function would throw,
                    // hence the test.
                    GroupMask->SetActive(false);
                    if (action) action();
                  });
}

void UIOperaView::RestartPersonTween() {
  platform::Tweener* tweens = Tweens();
  if (!tweens || !picPerson) return;
  // Kill first, then reset: a fade still running could write over the 0. The portrait so fades
  // from 0 to 1 in 0.3 s even when the last fade was cut off midway.
  personTween.Kill();
  picPerson->color.a = 0;
  personTween = platform::NodeTweens::DOFade(*tweens, *picPerson, 1, 0.3f).SetEase(platform::Ease::OutQuad);
}

// Portraits and masks both take their anchors from the person group. With four children 0 to 3 are
// valid, while -1 and 4 give null, which PlayStep turns into an exception and PlayMask into a
// logged error without the effect.
platform::Node* UIOperaView::Point(int index) const {
  if (index < 0 || index >= static_cast<int>(listPointPerson.size())) return nullptr;
  return listPointPerson[static_cast<size_t>(index)];
}

#include "meta/guide/UIGuideView.h"

#include "foundation/GameConfig.h"
#include "foundation/GameTool.h"
#include "meta/guide/GuideController.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Camera.h"
#include "platform/ui/NodeTweens.h"
#include "ui/UIManager.h"

#include <spdlog/fmt/fmt.h>

#include <string>
#include <utility>

namespace {

constexpr float kFramePadding = 10;  // the hole's frame lies just outside the hole
constexpr float kFingerPressScale = 0.88f;
constexpr float kFingerPressSeconds = 0.45f;

// Both anchors at one point make the size delta the full size, not a margin to the parent, so the
// rect's size can be used directly.
void PlaceOnRect(platform::Node& node, const platform::Rect& world) {
  node.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  node.Transform().SetSizeDelta(world.Size());
  const platform::Vec2 centre = world.Center();
  node.Transform().SetPosition({centre.x, centre.y, 0});
}

}  // namespace

UIGuideView::UIGuideView() {
  Bind(unmask, "unmask");
  Bind(picUnmask, "picUnmask");
  Bind(picTalk, "picTalk");
  Bind(lblTalk, "lblTalk");
  Bind(GroupFinger, "GroupFinger");
  Bind(btnSkip, "btnSkip");
  Bind(picAim, "picAim");
  Bind(GroupGuide, "GroupGuide");
}

void UIGuideView::InitView() {
  UIBase::InitView();
  _unmaskRaycastFilter = unmask;
  // The loop has no upper bound and ends at the first missing number: with Point0, Point1 and
  // Point3 in the template, Point3 is not collected.
  for (int i = 0;; ++i) {
    auto* point = GetChildElement<platform::Node>(fmt::format("Point{}", i));
    if (!point) break;
    // The points are invisible markers: their pictures only help whoever lays out the template.
    if (auto* picture = point->GetComponent<platform::Image>()) picture->SetEnabled(false);
    listPoints.push_back(point);
  }
  if (GroupFinger) GroupFinger->SetActive(false);
  if (unmask) {
    platform::Ref<UIGuideView> self(this);
    unmask->onRaycast.AddListener([self](bool blocked) {
      // True means that the cover blocks the point, so it lies outside the hole, whatever the
      // field's name suggests.
      if (self) self->isVaildRaycast = blocked;
    });
  }
  GameTool::SetBtnFunc(btnSkip, [this] {
    if (_guideController) _guideController->OnSkip();
  });
}

void UIGuideView::Attach(GuideController& controller) {
  // A second Attach with the same controller must not subscribe again, or one completed guide
  // would close the view twice.
  if (_guideController == &controller) return;
  _guideController = &controller;
  // Held weakly: the view may go before the controller.
  platform::Ref<UIGuideView> self(this);
  controller.ActionOnComplateGuide.Add(GameAction<int>([self](int) {
    if (self) self->OnComplateGuide();
  }));
}

void UIGuideView::OnComplateGuide() {
  _dataItem = nullptr;
  routines_.StopAll();
  UIManager::getInstance().Close<UIGuideView>();
}

double UIGuideView::Now() {
  platform::Engine* engine = platform::Engine::Get();
  return engine ? engine->Clock().GameTime() : 0.0;
}

void UIGuideView::RefreshUI(std::shared_ptr<NewUserGuideListDataItem> step) {
  if (btnSkip) btnSkip->GetNode()->SetActive(_guideController && _guideController->GetCanSkip());
  tempTime = Now();
  _dataItem = step;
  const NewUserGuideList_Item& row = *step->DataTemp;
  if (lblTalk) lblTalk->SetText(std::string(row.Text));
  if (picTalk && row.Position >= 0 && static_cast<size_t>(row.Position) < listPoints.size()) {
    platform::Node& box = *picTalk->GetNode();
    box.Transform().SetPosition(listPoints[static_cast<size_t>(row.Position)]->Transform().Position());
    box.SetActive(false);
    box.SetActive(true);
    if (platform::Engine* engine = platform::Engine::Get()) {
      platform::NodeTweens::Kill(engine->Tweens(), box);
      box.Transform().SetLocalScale({0.85f, 0.85f, 1});
      platform::NodeTweens::DOScale(engine->Tweens(), box, 1.0f, 0.25f).SetEase(platform::Ease::OutBack);
    }
  }
  HideHole();
  routines_.StopAll();
  targetMissing = false;
  if (!row.SystemName.empty() && !row.UIName.empty())
    routines_.Start(YieldFindTarget(std::move(step)), "UIGuideView.FindTarget");
}

void UIGuideView::HideHole() {
  if (unmask) {
    // Without a hole the cover still lies over the screen: the tap that goes
    // on with the guide must not press what lies beneath.
    unmask->target = nullptr;
    unmask->GetNode()->SetActive(true);
  }
  if (picUnmask) picUnmask->GetNode()->SetActive(false);
  if (GroupFinger) {
    GroupFinger->SetActive(false);
    // The press tween loops without end, so it has to be stopped explicitly.
    platform::Engine* engine = platform::Engine::Get();
    if (platform::Node* hand = GroupFinger->Find("picFinger"); hand && engine)
      platform::NodeTweens::Kill(engine->Tweens(), *hand);
  }
  if (picAim) picAim->GetNode()->SetActive(false);
  if (_tweenerAim.IsActive()) _tweenerAim.Kill();
}

platform::Task<void> UIGuideView::YieldFindTarget(std::shared_ptr<NewUserGuideListDataItem> step) {
  const std::string systemName(step->DataTemp->SystemName);
  const std::string uiName(step->DataTemp->UIName);
  const bool childPath = uiName.find('/') != std::string::npos;
  platform::Node* element = nullptr;
  const double shown = Now();
  for (;;) {
    co_await GameConfig::WaitForEndOfFrame();
    if (Now() - shown >= kTargetSeconds) {
      // A target no screen has (a damaged table) must not hold the cover for
      // good: the guide ends as a skipped one would.
      platform::Log::Warning("引导系统组件无法找到:{} (in {}, after {} s); the guide ends", uiName, systemName,
                             kTargetSeconds);
      targetMissing = true;
      co_return;
    }
    UIBase* view = UIManager::getInstance().GetViewInstance(systemName);
    if (!view) continue;
    element = childPath ? view->GetNode()->Find(uiName) : view->GetChildElement<platform::Node>(uiName);
    if (!element && !childPath) break;  // the view has no element of that name
    // A closed view, or an element hidden for now, has nothing on screen to point at.
    if (element && element->ActiveInHierarchy()) break;
  }
  if (!element || !element->GetComponent<platform::Image>()) {
    platform::Log::Warning("引导系统组件无法找到:{}; the guide ends", uiName);
    targetMissing = true;
    co_return;
  }
  ShowHole(*element);
}

void UIGuideView::ShowHole(platform::Node& element) {
  if (!unmask) return;
  unmask->target = &element;
  unmask->GetNode()->SetActive(true);
  if (picUnmask) picUnmask->GetNode()->SetActive(true);
  if (GroupFinger) {
    GroupFinger->SetActive(true);
    // The hand keeps pressing: its picture shrinks a little and back, for as long as it shows.
    platform::Node* hand = GroupFinger->Find("picFinger");
    if (platform::Engine* engine = platform::Engine::Get(); hand && engine) {
      platform::NodeTweens::Kill(engine->Tweens(), *hand);
      // The killed tween may have left the hand half pressed; the yoyo needs to start from full
      // size to swing between 1 and 0.88.
      hand->Transform().SetLocalScale({1, 1, 1});
      platform::NodeTweens::DOScale(engine->Tweens(), *hand, kFingerPressScale, kFingerPressSeconds)
          .SetEase(platform::Ease::InOutQuad)
          .SetLoops(-1, platform::LoopType::Yoyo);
    }
  }
  // Places the frame, finger and ring at once, so that they do not wait at their old position for
  // the next LateUpdate.
  FollowHole();
  if (picAim) {
    platform::Node& ring = *picAim->GetNode();
    ring.SetActive(true);
    ring.Transform().SetLocalScale({kAimStartScale, kAimStartScale, 1});
    if (platform::Engine* engine = platform::Engine::Get()) {
      platform::Ref<UIGuideView> self(this);
      // The handle is kept so that HideHole can stop the ring before it has landed.
      _tweenerAim = platform::NodeTweens::DOScale(engine->Tweens(), ring, 1.0f, kAimSeconds)
                        .SetEase(platform::Ease::OutQuad)
                        .OnComplete([self] {
                          if (self && self->picAim) self->picAim->GetNode()->SetActive(false);
                        });
    }
  }
}

// A hole without width counts as not shown, so FollowHole leaves the pictures alone and a forced
// step with a target does not accept a tap yet.
bool UIGuideView::IsHoleShown() const {
  return unmask && unmask->target && unmask->GetNode()->ActiveInHierarchy() && unmask->Hole().width > 0;
}

void UIGuideView::FollowHole() {
  if (!IsHoleShown()) return;
  // The frame grows by the padding on each side: a 100 by 40 hole at (0, 0) gets a 120 by 60 frame
  // at (-10, -10), with the same centre.
  const platform::Rect hole = unmask->Hole();
  if (picUnmask)
    PlaceOnRect(*picUnmask->GetNode(), {hole.x - kFramePadding, hole.y - kFramePadding,
                                        hole.width + 2 * kFramePadding, hole.height + 2 * kFramePadding});
  const platform::Vec2 centre = hole.Center();
  if (GroupFinger) {
    GroupFinger->Transform().SetPosition({centre.x, centre.y, 0});
    // The finger comes from below a target in the upper half of the screen and from above one in the lower.
    const bool lowerHalf = centre.y < unmask->GetNode()->Transform().WorldRect().Center().y;
    // The flip is set on the group while the press tween scales its child picFinger, so neither
    // overwrites the other.
    GroupFinger->Transform().SetLocalScale({1, lowerHalf ? -1.0f : 1.0f, 1});
  }
  if (picAim) picAim->GetNode()->Transform().SetPosition({centre.x, centre.y, 0});
}

void UIGuideView::LateUpdate(float) {
  if (!_dataItem) return;
  if (targetMissing) {
    // Here rather than in the search: ending the guide closes this view,
    // which stops the search's routine.
    targetMissing = false;
    _dataItem = nullptr;
    if (_guideController) _guideController->OnSkip();
    return;
  }
  const bool behind = IsBehindAnotherView();
  if (behind && waitedBehind) return;  // the taps are the other view's
  if (waitedBehind) {
    waitedBehind = false;
    tempTime = Now();  // the step's second starts again
  }
  // A view that opened this frame was opened by a tap made over the guide:
  // that tap still counts for the step.
  if (behind)
    waitedBehind = true;
  else
    KeepOnTop();
  FollowHole();
  if (CheckTap()) {
    _dataItem = nullptr;  // one tap completes one step
    if (_guideController) _guideController->StartComplateStep();
  }
}

bool UIGuideView::IsBehindAnotherView() const {
  const platform::Node& node = *GetNode();
  const platform::Node* parent = node.Parent();
  if (!parent || !_dataItem) return false;
  const std::string_view systemName = _dataItem->DataTemp->SystemName;
  const UIBase* shown = systemName.empty() ? nullptr : UIManager::getInstance().GetViewInstance(systemName);
  const auto& siblings = parent->Children();
  for (size_t i = static_cast<size_t>(node.GetSiblingIndex()) + 1; i < siblings.size(); ++i) {
    const platform::Node* other = siblings[i].get();
    if (!other->ActiveSelf()) continue;
    bool holdsShown = false;
    for (const platform::Node* at = shown ? shown->GetNode() : nullptr; at && !holdsShown; at = at->Parent())
      holdsShown = at == other;
    if (!holdsShown) return true;
  }
  return false;
}

void UIGuideView::KeepOnTop() {
  // A view that a step's tap opens (the player card) finishes loading after
  // the step is shown: the guide stays above it, so its pointer stays seen.
  platform::Node& node = *GetNode();
  platform::Node* parent = node.Parent();
  if (parent && node.GetSiblingIndex() + 1 < static_cast<int>(parent->Children().size())) node.SetAsLastSibling();
}

// Needs a non-null _dataItem, which LateUpdate checks first. A step with another trigger type is
// not completed here.
bool UIGuideView::CheckTap() {
  platform::Engine* engine = platform::Engine::Get();
  if (!engine || _dataItem->DataTemp->TriggerType != static_cast<int>(GuideTriggerType::Click)) return false;
  platform::Input& input = engine->GetInput();
  if (!input.PrimaryReleasedThisFrame()) return false;
  const NewUserGuideList_Item& row = *_dataItem->DataTemp;
  if (row.IsForce == 1) {
    const bool namesTarget = !row.SystemName.empty() && !row.UIName.empty();
    // A forced step that names no target has no hole to wait for, so a tap anywhere completes it,
    // without the delay.
    if (!IsHoleShown()) return !namesTarget;  // a forced step waits for its hole
    const platform::Vec2 world = engine->MainCamera().ScreenToWorldPoint(input.PrimaryReleasePosition());
    // Tested again at the release position, because the value left by the raycast listener may
    // belong to another point.
    isVaildRaycast = unmask->IsRaycastLocationValid(world);
    return !isVaildRaycast;
  }
  // An early tap is dropped, not remembered: with a delay of 1 s, a release at 0.6 s does nothing
  // and another at 1.2 s completes the step.
  return Now() - tempTime >= GameConfig::GuideDelayTime;
}

void UIGuideView::Close() {
  _dataItem = nullptr;
  // The search stops before the hole is hidden, so it cannot open it again; HideHole also drops
  // the cover's pointer to an element of another view.
  routines_.StopAll();
  HideHole();
}

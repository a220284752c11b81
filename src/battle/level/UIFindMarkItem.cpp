/*
 * Carries one mark from untouched through hinted to found. A tap goes to the picture when there is
 * one, otherwise the mark finds itself. ShowTip runs a trail round the corners that restarts
 * itself until CloseTrail kills its tween, which a find, a reset and a disable all do. A special
 * mark also sends an icon flying from its place to the bottom bar.
 */
#include "battle/level/UIFindMarkItem.h"

#include "battle/level/IBattleScreen.h"
#include "battle/level/LevelItem.h"
#include "battle/level/LevelItem.h"
#include "foundation/GameConfig.h"
#include "foundation/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NodeTweens.h"
#include "platform/ui/TrailRenderer.h"
#include "ui/UIManager.h"

namespace {

// Warns when either the child or its component is missing and returns null; the mark then works
// without that part, because users of these fields test them first.
template <typename T>
T* ChildComponent(platform::Node& node, const char* name) {
  platform::Node* child = node.Find(name);
  T* component = child ? child->GetComponent<T>() : nullptr;
  if (component == nullptr) platform::Log::Warning("UIFindMarkItem: {} has no \"{}\"", node.Path(), name);
  return component;
}

void SetShown(platform::Component* component, bool shown) {
  if (component) component->GetNode()->SetActive(shown);
}

// Canvas units the special item rises before it flies to the bottom bar.
constexpr float kSpecialRise = 100.f;

}  // namespace

void UIFindMarkItem::Awake() {
  Bind();
}

// Runs from both Awake and Init, whichever comes first; bound_ turns the later call into a no-op,
// so the click listener is added only once.
void UIFindMarkItem::Bind() {
  if (bound_) return;
  bound_ = true;
  platform::Node& node = *GetNode();
  btnClick = ChildComponent<platform::Button>(node, "btnClick");
  picSelect = ChildComponent<platform::Image>(node, "picSelectMask");
  picTip = ChildComponent<platform::Image>(node, "picTip");
  trailRenderer = ChildComponent<platform::TrailRenderer>(node, "Trail");
  rectTrail = node.Find("Trail");
  isSpecial = !specialIcon.empty();
  if (btnClick) clickListener_ = btnClick->onClick.AddListener([this] { OnBtnClick(); });
}

void UIFindMarkItem::OnEnable() {}

void UIFindMarkItem::OnDisable() {
  CloseTrail();
}

// clickListener_ stays -1 when no button was bound, so there is nothing to remove then.
void UIFindMarkItem::OnDestroy() {
  if (btnClick && clickListener_ >= 0) btnClick->onClick.RemoveListener(clickListener_);
}

// Binds first because the reset below works through the child references, which are null until
// then.
void UIFindMarkItem::Init(int levelId) {
  Bind();
  LevelID = levelId;
  isFind = false;
  if (picSelect) {
    picSelect->fillAmount = 0;
    SetShown(picSelect.Get(), false);
  }
  SetShown(picTip.Get(), false);
  CloseTrail();
}

// True restarts the circle's fill from 0 and ends the hint; false only hides the circle and leaves
// a running hint alone.
void UIFindMarkItem::SetIsFind(bool value) {
  isFind = value;
  SetShown(picSelect.Get(), value);
  if (!value) return;
  if (platform::Engine* engine = platform::Engine::Get(); engine && picSelect) {
    picSelect->fillAmount = 0;
    platform::NodeTweens::DOFillAmount(engine->Tweens(), *picSelect, 1, kSelectFill);
  }
  SetShown(picTip.Get(), false);
  CloseTrail();
}

// The early return keeps a repeated find from replaying the sound or the fill.
bool UIFindMarkItem::SetFind() {
  if (isFind) return false;
  (sound ? *sound : SoundManager::getInstance()).PlaySound(SoundName::FindItem, false);
  SetIsFind(true);
  return true;
}

void UIFindMarkItem::OnBtnClick() {
  if (levelItem)
    levelItem->FindMarkPair(*this);
  else
    SetFind();  // a mark outside a picture only shows
}

void UIFindMarkItem::OnFound() {
  if (isSpecial) FlySpecial();
}

void UIFindMarkItem::ShowTip() {
  SetShown(picTip.Get(), true);
  platform::Node* trail = rectTrail.Get();
  if (trail == nullptr) return;
  const platform::Rect rect = GetNode()->Transform().GetRect();
  // Half sizes, as the corners are measured from the middle of the mark: 200 by 100 gives w = 100
  // and h = 50, so the trail starts at (-100, 50).
  const float w = rect.width * 0.5f, h = rect.height * 0.5f;
  // The trail is a child of the mark, so its corners are the mark's own:
  // turning and moving the mark carries them along.
  listTrailPoint = {{-w, h, 0}, {w, h, 0}, {w, -h, 0}, {-w, -h, 0}};
  indexTrailPoint = 0;
  trail->SetActive(true);
  RunTrail();
}

// Plays one closed round and, on completion, starts the next from the following corner.
void UIFindMarkItem::RunTrail() {
  platform::Engine* engine = platform::Engine::Get();
  platform::Node* trail = rectTrail.Get();
  if (engine == nullptr || trail == nullptr || listTrailPoint.empty()) return;
  const int n = static_cast<int>(listTrailPoint.size());
  trail->Transform().SetLocalPosition(listTrailPoint[indexTrailPoint]);
  // Clears after the jump to the start corner, so no streak is drawn from the trail's previous
  // position.
  if (trailRenderer) trailRenderer->Clear();
  std::vector<platform::Vec3> path;
  // The modulo wraps the path back to its start: with four corners and index 1 it visits 2, 3, 0,
  // 1.
  for (int i = 1; i <= n; ++i) path.push_back(listTrailPoint[(indexTrailPoint + i) % n]);
  platform::RectTransform& rt = trail->Transform();
  tweener =
      engine->Tweens()
          .Path([&rt] { return rt.LocalPosition(); }, [&rt](platform::Vec3 p) { rt.SetLocalPosition(p); },
                std::move(path), kTrailRound, platform::PathType::Linear)
          .SetEase(platform::Ease::Linear)
          .SetTarget(trail)
          .OnComplete([this] {
            indexTrailPoint = (indexTrailPoint + 1) % static_cast<int>(listTrailPoint.size());
            RunTrail();
          });
}

// The tween is killed as well as the node hidden, since its completion would otherwise start
// another round.
void UIFindMarkItem::CloseTrail() {
  tweener.Kill();
  tweener = {};
  if (platform::Node* trail = rectTrail.Get()) trail->SetActive(false);
}

// Rises 100 units in 0.3 s, then flies to the group's slot in 0.5 s. The icon hangs under the UI
// root rather than the mark, so it does not move or hide with the picture.
void UIFindMarkItem::FlySpecial() {
  platform::Engine* engine = platform::Engine::Get();
  platform::Node* root = UIManager::getInstance().UIRoot();
  if (engine == nullptr || root == nullptr) return;
  platform::Node* icon = root->CreateChild("SpecialFly");
  auto* image = icon->AddComponent<platform::Image>(engine->Ui());
  image->raycastTarget = false;
  image->SetSprite(engine->Ui().ResolveSprite(std::string(GameConfig::AtlasPublic) + "/" + specialIcon));
  icon->Transform().SetSize({140, 140});
  const platform::Vec3 start = GetNode()->Transform().Position();
  icon->Transform().SetPosition(start);
  // The callbacks take copies instead of the mark itself, and hold the icon by NodeRef because it
  // may be gone before a step completes.
  const int group = groupIndex;
  platform::NodeRef flying = icon;
  IBattleScreen* screen = levelItem ? levelItem->Screen() : nullptr;
  platform::NodeTweens::DOMove(engine->Tweens(), *icon, {start.x, start.y + kSpecialRise, 0}, 0.3f)
      .OnComplete([engine, flying, group, start, screen] {
        platform::Node* node = flying.Get();
        if (node == nullptr) return;
        // The slot is looked up only after the rise, so the flight aims at its position at that
        // moment. Without a slot the icon waits at the risen point for 0.5 s and is then
        // destroyed.
        platform::NodeRef slot = screen ? screen->BottomMarkNode(group) : nullptr;
        const platform::Vec3 end =
            slot ? slot->Transform().Position() : platform::Vec3{start.x, start.y + kSpecialRise, 0};
        platform::NodeTweens::DOMove(engine->Tweens(), *node, end, 0.5f).OnComplete([flying, slot, screen, group] {
          if (platform::Node* done = flying.Get()) platform::Destroy(done);
          // Landed: the bottom bar's slot of the group shows the clue.
          if (slot && screen) screen->RefreshBottomSpecial(group);
        });
      });
}

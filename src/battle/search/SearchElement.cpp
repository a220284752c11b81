/*
 * Carries a tap on one placed element to the player's score card and plays out a find. The card is
 * reached through the parent SearchLevel; when that level accepts the group it calls OnFind, which
 * lets one find through until ResetElement. The element hides at once while a copy rises and then
 * flies to the slot of its group. Landing closes that slot or, without one, asks the level for its
 * next target and for the end check, so progress waits for the flight.
 */
#include "battle/search/SearchElement.h"

#include "battle/room/ActorBattleData.h"
#include "battle/search/SearchLevel.h"
#include "battle/search/SearchLevelManager.h"
#include "battle/search/UIBottomSearchBase.h"
#include "battle/level/IBattleScreen.h"
#include "foundation/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NodeTweens.h"
#include "ui/UIManager.h"

#include <cmath>

namespace {

// Where the copy flies: over the battle view, so it passes above the bars.
platform::Node* FlightLayer(IBattleScreen* screen) {
  platform::Node* view = screen ? screen->ViewNode() : nullptr;
  return view ? view : UIManager::getInstance().UIRoot();
}

// The size the element has on screen, in the layer's units (the picture may be zoomed).
platform::Vec2 ShownSize(platform::Node& node) {
  platform::Vec2 corners[4];
  node.Transform().GetWorldCorners(corners);
  auto length = [](platform::Vec2 a, platform::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); };
  return {length(corners[0], corners[1]), length(corners[0], corners[3])};
}

// No slot showed the group (no battle view): the next target is still asked
// for and the end still comes, as if a slot had closed.
void WithoutSlot(SearchLevel* level) {
  // The picture can be gone by the time the copy lands; there is then no game to move on.
  if (level == nullptr) return;
  level->GetCurSearch();
  level->OnCheckGameEnd();
}

}  // namespace

void SearchElement::Awake() {
  Bind();
}

void SearchElement::Bind() {
  // Binds once: a second pass would add another click listener and overwrite the handle of the
  // first, which OnDestroy could then no longer remove.
  if (bound_) return;
  bound_ = true;
  platform::Node& node = *GetNode();
  platform::Node* pic = node.Find("picItem");
  platform::Node* click = node.Find("btnClick");
  picItem = pic ? pic->GetComponent<platform::Image>() : nullptr;
  btnClick = click ? click->GetComponent<platform::Button>() : nullptr;
  if (!picItem || !btnClick)
    platform::Log::Warning("SearchElement: {} lacks picItem or btnClick", node.Path());
  if (btnClick) clickListener_ = btnClick->onClick.AddListener([this] { OnBtnClick(); });
}

void SearchElement::OnDestroy() {
  if (btnClick && clickListener_ >= 0) btnClick->onClick.RemoveListener(clickListener_);
}

platform::RectTransform& SearchElement::RectTransform() const {
  return GetNode()->Transform();
}

void SearchElement::OnBtnClick() {
  SearchLevel* level = GetNode()->GetComponentInParent<SearchLevel>();
  if (ActorBattleData* self = level ? level->Self() : nullptr) self->OnAddSearchElement(groupIndex);
}

bool SearchElement::OnFind() {
  // SearchLevel::OnCheckSearch scores only on true, so a repeated tap brings no second point,
  // sound or flight.
  if (isFind) return false;
  SoundManager::getInstance().PlaySound(SoundName::FindItem, false);
  isFind = true;
  ShowFindAnimation();
  return true;
}

void SearchElement::OnShow(bool isShow) {
  GetNode()->SetActive(isShow);
}

// SearchLevel::Init runs this on the picture's elements before it draws; ShowElement then brings
// back the chosen ones.
void SearchElement::ResetElement() {
  isFind = false;
  OnShow(false);
}

void SearchElement::ShowFindAnimation() {
  platform::Engine* engine = platform::Engine::Get();
  platform::Node& node = *GetNode();
  platform::Ref<SearchLevel> picture = node.GetComponentInParent<SearchLevel>();
  IBattleScreen* screen = picture ? picture->Screen() : nullptr;
  platform::Node* layer = FlightLayer(screen);
  if (engine == nullptr || layer == nullptr) {
    OnShow(false);
    return;
  }
  platform::Node* copy = layer->CreateChild("SearchFly");
  auto* image = copy->AddComponent<platform::Image>(engine->Ui());
  // The copy lies above the view, so it must not catch taps meant for what is under it.
  image->raycastTarget = false;
  image->preserveAspect = true;
  if (picItem) image->SetSprite(picItem->GetSprite());
  const platform::Vec2 size = ShownSize(node);
  const platform::Vec3 layerScale = layer->Transform().LossyScale();
  // ShownSize measures world corners; dividing by the layer's world scale gives layer units: 150
  // under a scale of 0.5 becomes 300.
  copy->Transform().SetSize({size.x / layerScale.x, size.y / layerScale.y});
  const platform::Vec3 start = node.Transform().Position();
  copy->Transform().SetPosition(start);
  copy->Transform().SetLocalRotation(node.Transform().LocalRotation());
  OnShow(false);

  // Copied so that the callbacks need nothing from this element once the flight is under way.
  const int group = groupIndex;
  platform::NodeRef flying = copy;
  // kRise is in canvas units and the move in world units: at a layer scale of 0.5 the copy climbs
  // 50.
  const platform::Vec3 risen{start.x, start.y + kRise * layerScale.y, 0};
  platform::NodeTweens::DOMove(engine->Tweens(), *copy, risen, kRiseTime)
      .OnComplete([engine, flying, group, risen, picture, screen] {
        platform::Node* moving = flying.Get();
        if (moving == nullptr) return;
        // The slot is looked up after the rise. Without one the end point equals the current
        // place, so the copy waits out kFlyTime there before WithoutSlot runs.
        UIBottomSearchBase* slot = screen ? screen->GetBottomSearch(group) : nullptr;
        const platform::Vec3 end = slot ? slot->GetNode()->Transform().Position() : risen;
        platform::NodeTweens::DORotate(engine->Tweens(), *moving, 0, kFlyTime);
        platform::NodeTweens::DOMove(engine->Tweens(), *moving, end, kFlyTime)
            .OnComplete([flying, picture, slot = platform::Ref<UIBottomSearchBase>(slot)] {
              // Asked again on landing, since the bar may have been destroyed during the flight;
              // that counts as having no slot.
              if (UIBottomSearchBase* bar = slot.Get())
                bar->Close();
              else
                WithoutSlot(picture.Get());
              if (platform::Node* done = flying.Get()) platform::Destroy(done);
            });
      });
}

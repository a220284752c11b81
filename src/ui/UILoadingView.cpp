/*
 * Builds the boot screen straight from its template, without UIManager, and drives its progress
 * bar. Create places the copy under the given parent, Awake binds the fields and picks a tip, and
 * Loading resets the bar. LoadComplete animates fillAmount, which LateUpdate turns into a width
 * for images that are not of the Filled type.
 */
#include "ui/UILoadingView.h"

#include "foundation/GameConfig.h"
#include "foundation/ResourcesManager.h"
#include "platform/assets/AssetLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/NodeTweens.h"
#include "tables/DataModuleManger.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<const char*, 6> kTips = {
    "小提示：在一半画面里找到的不同，另一半也会一起标出。",
    "小提示：点错会累积罚时，看准了再下手。",
    "小提示：卡住的时候，用一次提示道具，线索自己会亮起来。",
    "小提示：搜索场景可以双指放大，藏得深的东西往往在角落里。",
    "小提示：加时道具能在最后几秒救你一命。",
    "小提示：每天签到，探长会给你准备一份小礼物。",
};

}  // namespace

UILoadingView::UILoadingView() {
  binder_.Bind(picSlider, "picSlider");
  binder_.Bind(lblTips, "lblTips");
}

UILoadingView* UILoadingView::Create(platform::Node& parent) {
  platform::Engine* engine = platform::Engine::Get();
  if (!engine) return nullptr;
  const std::string address =
      ResourcesManager::Address(GameConfig::UIViewPath, ClassName, GameConfig::fileExtPrefabe);
  platform::AssetResult<std::string> text = engine->Assets().Load<std::string>(address);
  // Parsing looks up component types in the engine's registry, so they must be registered before
  // this runs. Text that failed to load gives an empty prefab too, and the one check below covers
  // both cases.
  std::optional<platform::Prefab> prefab =
      text ? platform::Prefab::Parse(*text.value, address, engine->Components()) : std::nullopt;
  if (!prefab) {
    platform::Log::Error("UILoadingView: the boot screen template {} cannot be used", address);
    return nullptr;
  }
  platform::Node* copy = prefab->Instantiate(parent);
  UILoadingView* view = copy->GetComponent<UILoadingView>();
  if (!view) platform::Log::Error("UILoadingView: {} has no UILoadingView on its root", address);
  return view;
}

void UILoadingView::Awake() {
  MonoBase::Awake();
  // Fills picSlider and lblTips; a child that is missing leaves its field null, hence the tests
  // that follow.
  binder_.Apply(ChildBinder::Collect(*GetNode()), ClassName);
  if (picSlider) picSlider->fillAmount = 0;
  if (lblTips) lblTips->SetText(kTips[platform::Random::Range(0, static_cast<int>(kTips.size()))]);
}

void UILoadingView::LateUpdate(float deltaTime) {
  MonoBase::LateUpdate(deltaTime);
  // A Filled image draws fillAmount itself. For other types the right anchor is moved instead:
  // fill 0.25 ends the bar at a quarter of its parent's width.
  if (!picSlider || picSlider->type == platform::ImageType::Filled) return;
  platform::RectTransform& bar = picSlider->GetNode()->Transform();
  const float fill = std::clamp(picSlider->fillAmount, 0.0f, 1.0f);
  if (bar.AnchorMax().x != fill) bar.SetAnchorMax({fill, bar.AnchorMax().y});
}

void UILoadingView::Loading() {
  // Taken when loading starts, as the divisor for LoadComplete.
  total = DataModuleManger::DataTotal;
  if (picSlider) picSlider->fillAmount = 0;
  count = 0;
}

void UILoadingView::Close() {
  GetNode()->SetActive(false);
}

void UILoadingView::LoadComplete(int count) {
  platform::Engine* engine = platform::Engine::Get();
  // Leaving on a total of 0 avoids a division by zero; otherwise 3 of 12 moves the bar to 0.25.
  if (!picSlider || !engine || total <= 0) return;
  platform::NodeTweens::DOFillAmount(engine->Tweens(), *picSlider, static_cast<float>(count) / total,
                                     kFillSeconds);
}

/*
 * Runs a slot's cycle of popping in, shrinking away and taking the next target. One tween handle
 * serves both directions, so each new animation kills the one before it. The end of the shrink
 * drives the game on: it draws the next target, hides the group mask and checks for the end.
 */
#include "battle/search/UIBottomSearchBase.h"

#include "battle/search/SearchLevel.h"
#include "battle/search/SearchLevelManager.h"
#include "battle/level/IBattleScreen.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/NodeTweens.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/SearchElementDataModule.h"

void UIBottomSearchBase::RefreshItem(int groupIndex) {
  SearchElementGroupIndex = groupIndex;
  auto elements = DataModuleManger::getInstance().GetDataModule<SearchElementDataModule>();
  searchElementData = elements ? elements->GetData(groupIndex) : nullptr;
  if (!searchElementData) platform::Log::Warning("UIBottomSearchBase: no SearchElement row {}", groupIndex);
}

void UIBottomSearchBase::Show(int groupIndex) {
  RefreshItem(groupIndex);
  // RefreshItem is virtual and runs first, so the slot has its content before it becomes visible.
  platform::Node& node = *GetNode();
  node.SetActive(true);
  node.Transform().SetLocalScale({0, 0, 1});
  scaleTween_.Kill();
  if (platform::Engine* engine = platform::Engine::Get())
    scaleTween_ = platform::NodeTweens::DOScale(engine->Tweens(), node, 1.f, kScaleTime);
  else
    node.Transform().SetLocalScale({1, 1, 1});
}

void UIBottomSearchBase::Close() {
  platform::Engine* engine = platform::Engine::Get();
  // A Close during the shrink is ignored, so one find cannot draw two targets.
  if (engine == nullptr || closing_) return;
  closing_ = true;
  scaleTween_.Kill();
  // The callback may outlive the slot; the reference lets it notice and stop.
  platform::Ref<UIBottomSearchBase> self = this;
  scaleTween_ =
      platform::NodeTweens::DOScale(engine->Tweens(), *GetNode(), 0.f, kScaleTime).OnComplete([self] {
        if (!self) return;
        // Cleared before Show, or the next target in this slot could not be closed.
        self->closing_ = false;
        self->GetNode()->SetActive(false);
        SearchLevel* level = self->level_.Get();
        if (level) {
          const int next = level->GetCurSearch();
          if (next >= 0) self->Show(next);
        }
        if (IBattleScreen* screen = level ? level->Screen() : nullptr) screen->ShowGroupMask(false);
        if (level) level->OnCheckGameEnd();
      });
}

void UIBottomSearchBase::SetLevel(SearchLevel* level) {
  level_ = level;
}

void UIBottomSearchBase::Hide() {
  scaleTween_.Kill();
  // The killed shrink no longer resets this flag, and a later Close would return at once if it
  // stayed set.
  closing_ = false;
  GetNode()->SetActive(false);
}

void UIBottomSearchBase::OnDestroy() {
  scaleTween_.Kill();
  UIBase::OnDestroy();
}

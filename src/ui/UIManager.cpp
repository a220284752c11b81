/*
 * Loads view templates, keeps one view per name in dicView and brings a shown view to the front.
 * GetView answers from dicView when it can; otherwise it awaits LoadCopy, looks in dicView again
 * because another load may have finished during the wait, and then registers its copy. LoadCopy
 * needs a running engine and a parent to load under, and reports its failures through LoadError.
 */
#include "ui/UIManager.h"

#include "foundation/ResourcesManager.h"
#include "platform/engine/Engine.h"

#include <exception>
#include <stdexcept>

std::runtime_error UIManager::LoadError(std::string_view name, std::string_view why) {
  return std::runtime_error("找不到资源文件错误！！！资源名：" + std::string(name) + " " + std::string(why));
}

// The name and parent are taken by value because the coroutine still uses them after it suspends;
// a reference could dangle by then.
platform::Task<UIBase*> UIManager::LoadCopy(std::string name, platform::NodeRef parent, bool isZero) {
  platform::Engine* engine = platform::Engine::Get();
  if (!engine) throw LoadError(name, "no engine is running");
  PrefabRef prefab;
  try {
    prefab = co_await ResourcesManager::GetViewTran(name, true);
  } catch (const std::exception& error) {
    throw LoadError(name, error.what());
  }
  if (!prefab) throw LoadError(name, "the name is cached as another kind of asset");
  platform::Node* under = parent ? parent.Get() : nullptr;
  // An explicit parent wins, then the layer set for this name, then uiRoot; a layer whose node is
  // null also falls through to uiRoot.
  if (auto layer = viewLayers.find(name); !under && layer != viewLayers.end()) under = layer->second.Get();
  if (!under) under = uiRoot.Get();
  if (!under) throw LoadError(name, "no parent: SetUIRoot was not called");
  platform::Node* copy = ResourcesManager::InstantiateNode(prefab, under);
  UIBase* view = copy->GetComponent<UIBase>();
  if (!view) {
    // The copy is already under its parent, so it must be destroyed before the throw or it would
    // stay there.
    platform::Destroy(copy);
    throw LoadError(name, "the template's root has no view component");
  }
  platform::RectTransform& rect = copy->Transform();
  rect.SetLocalScale({1, 1, 1});
  rect.SetLocalPosition({0, 0, 0});
  if (isZero) rect.SetSizeDelta({0, 0});
  view->EnsureInit();
  co_return view;
}

void UIManager::Register(const std::string& name, UIBase& view) {
  // When the name is taken, try_emplace leaves the entry alone and `it` points to the earlier
  // view.
  auto [it, added] = dicView.try_emplace(name, &view);
  if (added) return;
  if (!it->second.Get()) {  // its scene is gone (a new run in tests): the name is free again
    it->second = &view;
    return;
  }
  // Registered twice: the first copy stays the view, the second goes.
  platform::Destroy(view.GetNode());
  throw std::logic_error("UIManager: the view " + name +
                         " is registered twice; a second load started before the first one ended");
}

UIBase* UIManager::GetViewInstance(std::string_view viewName) const {
  auto it = dicView.find(viewName);
  // An entry whose view is gone gives null, just like an unknown name, so the caller loads again
  // and Register reuses the entry.
  return it == dicView.end() ? nullptr : it->second.Get();
}

platform::Task<UIBase*> UIManager::GetView(std::string viewName) {
  if (UIBase* view = GetViewInstance(viewName)) co_return view;
  UIBase* view = co_await LoadCopy(viewName, platform::NodeRef(), true);
  // Two opens of one view overlapped (a double tap): the first load is the
  // view, and this copy goes, so one copy of each view exists.
  if (UIBase* first = GetViewInstance(viewName)) {
    platform::Destroy(view->GetNode());
    co_return first;
  }
  Register(viewName, *view);
  co_return view;
}

void UIManager::ShowOnTop(UIBase& view, const UIValues& values) {
  view.Show(true, values);
  if (view.ViewName() != "UIMainView") view.GetNode()->SetAsLastSibling();
}

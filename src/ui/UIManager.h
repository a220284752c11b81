// UIManager: loads every view once, keeps it for the rest of the run, and
// shows and hides it on request. Views are keyed by their class name, which
// is also the name of their template ("Prefab/UI/View/" + name + ".prefab",
// loaded and kept by ResourcesManager).
//
//   UIManager& ui = UIManager::getInstance();
//   ui.SetUIRoot(uiRoot);                  // at boot, with the popup layer's parent
//   ui.SetPopupRoot(popupRoot);
//   UIShopView* shop = co_await ui.Open<UIShopView>({std::any(3)});
//   ui.Close<UIShopView>([] { platform::Log::Info("shop closed"); });
//   if (auto* view = ui.GetView<UIShopView>()) ...
//
// Each view class names itself (static ClassName), as ResourcesManager expects.
// Loads are routines; a template that cannot be loaded makes them throw
// "找不到资源文件错误！！！资源名：" + name + the loader's message, so the
// caller's routine fails with it. A view is registered once: a load that
// overlaps an unfinished load of the same view throws (the caller waits for the
// first open) and its copy is destroyed, so one copy of each view exists. The
// view types are in the engine's component registry before the first load
// (UIInstall::RegisterTypes).
#pragma once

#include "foundation/SingleBase.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "ui/UIBase.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <string_view>

class UIManager : public SingleBase<UIManager> {
 public:
  std::map<std::string, platform::Ref<UIBase>, std::less<>> dicView;

  platform::Node* UIRoot() const { return uiRoot.Get(); }
  platform::Camera* UiCamera() const { return uiCamera; }
  void SetUIRoot(platform::Node* root) { uiRoot = root; }
  void SetUICamera(platform::Camera* camera) { uiCamera = camera; }
  // The parent of the popup layer (the game's popup root).
  platform::Node* PopupRoot() const { return popupRoot.Get(); }
  void SetPopupRoot(platform::Node* root) { popupRoot = root; }
  // The views of that name load under `parent` instead of the interface root
  // (the cut-scene view on its own layer above the others).
  void SetViewLayer(std::string viewName, platform::Node* parent) { viewLayers[std::move(viewName)] = parent; }

  template <typename T>
  platform::Task<T*> Open(UIValues values = {});
  template <typename T>
  void Close(std::function<void()> CallBack = nullptr);
  template <typename T>
  T* GetView() const {
    return dynamic_cast<T*>(GetViewInstance(std::string(T::ClassName)));
  }
  platform::Task<UIBase*> GetView(std::string viewName);
  UIBase* GetViewInstance(std::string_view viewName) const;
  template <typename T>
  platform::Task<T*> LoadView(platform::NodeRef parent, bool isZero);

  // Runs `routine` (an open the caller does not wait for) as a routine of the
  // manager's own: it stops when the manager is released.
  //   UIManager::getInstance().Start(OpenRankReward(), "UIRankView: the reward view");
  void Start(platform::Task<void> routine, const char* what) { routines.Start(std::move(routine), what); }

  // Forgets every view and root: a new run (tests) starts from nothing.
  static void Release() { instance.reset(); }

 private:
  // Shows the view and, unless it is the main view, draws it above its siblings.
  void ShowOnTop(UIBase& view, const UIValues& values);
  // A fresh copy of the template `name` under `parent` (uiRoot when null), placed
  // at the parent's origin; throws the load message on failure.
  platform::Task<UIBase*> LoadCopy(std::string name, platform::NodeRef parent, bool isZero);
  static std::runtime_error LoadError(std::string_view name, std::string_view why);
  // Keeps the view under its name; throws (destroying `view`) when the name
  // holds a view already.
  void Register(const std::string& name, UIBase& view);

  platform::NodeRef uiRoot;
  platform::NodeRef popupRoot;
  std::map<std::string, platform::NodeRef, std::less<>> viewLayers;
  platform::Camera* uiCamera = nullptr;
  platform::RoutineScope routines;  // the last member: stopped first
};

template <typename T>
platform::Task<T*> UIManager::Open(UIValues values) {
  T* view = GetView<T>();
  if (!view) {
    // A named local, not a temporary inside the co_await: the compiler would destroy that one twice.
    platform::NodeRef parent;
    if (std::string(T::ClassName) == "PopupBoxRoot") parent = popupRoot;
    view = co_await LoadView<T>(parent, true);
  }
  ShowOnTop(*view, values);
  co_return view;
}

template <typename T>
void UIManager::Close(std::function<void()> CallBack) {
  T* view = GetView<T>();
  if (!view) return;
  view->CloseCallBack = std::move(CallBack);
  view->Show(false);
}

template <typename T>
platform::Task<T*> UIManager::LoadView(platform::NodeRef parent, bool isZero) {
  const std::string name = std::string(T::ClassName);
  UIBase* base = co_await LoadCopy(name, parent, isZero);
  T* view = dynamic_cast<T*>(base);
  if (!view) {
    platform::Destroy(base->GetNode());
    throw LoadError(name, "the template's root has no " + name + " component");
  }
  // Two opens of one view overlapped (a double tap): the first load is the
  // view, and this copy goes, so one copy of each view exists.
  if (T* first = dynamic_cast<T*>(GetViewInstance(name))) {
    platform::Destroy(view->GetNode());
    co_return first;
  }
  Register(name, *view);
  co_return view;
}

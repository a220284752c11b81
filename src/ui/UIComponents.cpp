/*
 * Registers the interface's component types by the names templates use. The popup views go through
 * RegisterUIView and so accept the two animation flags; AnimationPlayTools and UILoadingView are
 * registered without them.
 */
#include "ui/UIComponents.h"

#include "ui/AnimationPlayTools.h"
#include "ui/PopupBoxRoot.h"
#include "ui/PopupBoxTipUI.h"
#include "ui/PopupBoxYesOrNoUI.h"
#include "ui/PopupBoxYesUI.h"
#include "ui/UILoadingView.h"

void RegisterUIComponents(platform::Engine& engine) {
  platform::ComponentRegistry& registry = engine.Components();
  registry.Register<AnimationPlayTools>("AnimationPlayTools");
  registry.Register<UILoadingView>(UILoadingView::ClassName);
  RegisterUIView<PopupBoxRoot>(registry, PopupBoxRoot::ClassName);
  RegisterUIView<PopupBoxYesUI>(registry, PopupBoxYesUI::ClassName);
  RegisterUIView<PopupBoxYesOrNoUI>(registry, PopupBoxYesOrNoUI::ClassName);
  RegisterUIView<PopupBoxTipUI>(registry, PopupBoxTipUI::ClassName);
}

// UIComponents: adds the view components of the interface framework to a
// component registry, so that templates can name them: AnimationPlayTools,
// UILoadingView, PopupBoxRoot, PopupBoxYesUI, PopupBoxYesOrNoUI and
// PopupBoxTipUI. Views take the flags "IsAutoPlayOpenAnimation" and
// "IsAutoPlayCloseAnimation". The engine brings its own interface elements
// (Image, Text, Button ...). Called once per engine, by UIInstall::RegisterTypes:
// a second call throws, as every second registration of a type does.
//
//   RegisterUIComponents(engine);
//   {"type": "PopupBoxYesUI", "IsAutoPlayCloseAnimation": true}
#pragma once

#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"

#include <string>
#include <utility>

void RegisterUIComponents(platform::Engine& engine);

// Registers one view type with the two flags of UIBase; the builder takes the
// type's own properties after them.
template <typename T>
platform::ComponentRegistry::TypeBuilder<T> RegisterUIView(platform::ComponentRegistry& registry,
                                                          std::string typeName) {
  auto builder = registry.Register<T>(std::move(typeName));
  builder
      .template Setter<bool>("IsAutoPlayOpenAnimation",
                             [](T& view, bool on) { view.IsAutoPlayOpenAnimation = on; })
      .template Setter<bool>("IsAutoPlayCloseAnimation",
                             [](T& view, bool on) { view.IsAutoPlayCloseAnimation = on; });
  return builder;
}

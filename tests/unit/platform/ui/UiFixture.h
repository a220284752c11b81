// A scene with a UI context on the null renderer and fixed-width text, for ui_test.
#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/TextRasterizer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiContext.h"

#include <gtest/gtest.h>

#include <memory>

namespace platform::test {

class UiFixture : public ::testing::Test {
 protected:
  std::unique_ptr<Renderer> renderer = CreateNullRenderer();
  std::unique_ptr<TextRasterizer> text = CreateFakeTextRasterizer();
  UiContext ui{*renderer, *text};
  Scene scene{"Test"};
  Node* root = scene.CreateRoot("Canvas");

  void SetUp() override {
    root->Transform().SetAnchors({0, 0}, {1, 1});
    root->Transform().SetSizeDelta({0, 0});
  }
  Node* Child(Node* parent, const char* name, Vec2 size) {
    Node* n = parent->CreateChild(name);
    n->Transform().SetSizeDelta(size);
    return n;
  }
};

}  // namespace platform::test

// Small helpers shared by the scene and input tests: a graphic that draws a
// plain quad and notes its name, and a renderer that records what it gets.
#pragma once

#include "platform/render/Renderer.h"
#include "platform/scene/DrawContext.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Node.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::testkit {

class Box : public Graphic {
 public:
  explicit Box(std::vector<std::string>* drawn = nullptr) : drawn_(drawn) {}
  void Draw(DrawContext& context) override {
    Vec2 corners[4];
    Transform().GetWorldCorners(corners);
    context.DrawQuad(nullptr, corners, {0, 0, 1, 1}, color);
    if (drawn_) drawn_->push_back(GetNode()->Name());
  }

 private:
  std::vector<std::string>* drawn_;
};

// A node with a box of the given world-space size at a position, under `parent`.
inline Node* AddBox(Node* parent, const std::string& name, Vec2 center, Vec2 size,
                    std::vector<std::string>* drawn = nullptr) {
  Node* node = parent->CreateChild(name);
  node->Transform().SetSizeDelta(size);
  node->Transform().SetPosition({center.x, center.y, 0});
  node->AddComponent<Box>(drawn);
  return node;
}

class RecordingRenderer : public Renderer {
 public:
  struct Draw {
    std::optional<Rect> clip;
    float alpha;
    int vertices;
  };
  std::vector<Draw> draws;
  std::optional<Rect> clip;
  int clipChanges = 0;

  void SetCanvasSize(Vec2) override {}
  Vec2 CanvasSize() const override { return {1080, 1920}; }
  RendererSize OutputSize() const override { return {540, 960}; }
  TextureRef CreateTexture(const PixelImage&) override { return nullptr; }
  void BeginFrame(Color) override {}
  void SetClip(std::optional<Rect> c) override {
    clip = c;
    ++clipChanges;
  }
  void DrawTriangles(const Texture*, std::span<const Vertex> v, std::span<const int>) override {
    draws.push_back({clip, v.empty() ? 0 : v[0].color.a, static_cast<int>(v.size())});
  }
  void EndFrame() override {}
  bool SavePng(const std::filesystem::path&) override { return false; }
  PixelImage ReadPixels() override { return {}; }
};

}  // namespace platform::testkit

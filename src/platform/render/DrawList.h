// DrawList: one frame's drawing kept as data (clears, clips and triangles with
// their textures), to be compared with the frame before and replayed later.
// The window backend records each frame into one and presents it only when it
// differs from the frame on screen, so a screen where nothing moves costs no
// rasterising and no presenting. Clearing keeps the memory: a steady frame
// allocates nothing.
//
//   platform::DrawList frame;
//   frame.Begin(platform::Color::Black(), renderer.OutputSize());
//   frame.Triangles(texture, vertices, indices);
//   if (frame != shown) frame.Replay(target);   // target has BeginFrame, SetClip, DrawTriangles
#pragma once

#include "platform/render/Renderer.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

class DrawList {
 public:
  void Clear();
  bool Empty() const { return commands_.empty(); }

  // `output` is part of the frame: the same drawing on a resized window differs.
  void Begin(Color clear, RendererSize output);
  void Clip(std::optional<Rect> clip);
  void Triangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);

  // Same commands in the same order, on the same textures, with the same vertices.
  bool operator==(const DrawList& other) const;

  template <typename Target>
  void Replay(Target& target) const;

 private:
  enum class Kind : uint8_t { Begin, Clip, Triangles };
  struct Command {
    Kind kind = Kind::Begin;
    Color clear;
    RendererSize output;
    std::optional<Rect> clip;
    const Texture* texture = nullptr;
    uint64_t textureSerial = 0;
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    bool operator==(const Command&) const = default;
  };

  std::vector<Command> commands_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

template <typename Target>
void DrawList::Replay(Target& target) const {
  for (const Command& c : commands_) {
    switch (c.kind) {
      case Kind::Begin:
        target.BeginFrame(c.clear);
        break;
      case Kind::Clip:
        target.SetClip(c.clip);
        break;
      case Kind::Triangles:
        target.DrawTriangles(c.texture, std::span(vertices_).subspan(c.firstVertex, c.vertexCount),
                             std::span(indices_).subspan(c.firstIndex, c.indexCount));
        break;
    }
  }
}

}  // namespace platform

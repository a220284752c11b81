/*
 * Keeps a frame as a list of commands over two shared pools, one of vertices and one of indices. A
 * triangle command stores only an offset and a count into each pool, and Replay cuts the same
 * slices back out. Comparing two frames therefore takes the commands and both pools together.
 */
#include "platform/render/DrawList.h"

#include <cstring>

namespace platform {

void DrawList::Clear() {
  commands_.clear();
  vertices_.clear();
  indices_.clear();
}

void DrawList::Begin(Color clear, RendererSize output) {
  Command c;
  c.kind = Kind::Begin;
  c.clear = clear;
  c.output = output;
  commands_.push_back(c);
}

void DrawList::Clip(std::optional<Rect> clip) {
  Command c;
  c.kind = Kind::Clip;
  c.clip = clip;
  commands_.push_back(c);
}

void DrawList::Triangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  Command c;
  c.kind = Kind::Triangles;
  c.texture = texture;
  // Serials start at 1, which leaves 0 for untextured triangles.
  c.textureSerial = texture != nullptr ? texture->Serial() : 0;
  // Offsets are taken before the pools grow: after a batch of 4 vertices and 6 indices, the next
  // starts at 4 and 6. Its indices stay relative to its own first vertex.
  c.firstVertex = static_cast<uint32_t>(vertices_.size());
  c.vertexCount = static_cast<uint32_t>(vertices.size());
  c.firstIndex = static_cast<uint32_t>(indices_.size());
  c.indexCount = static_cast<uint32_t>(indices.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  commands_.push_back(c);
}

bool DrawList::operator==(const DrawList& other) const {
  // Vertices are plain floats: equal bits draw equal pixels.
  static_assert(sizeof(Vertex) == 8 * sizeof(float), "Vertex must have no padding to be compared bytewise");
  // The sizes must match before memcmp reads both pools.
  return commands_ == other.commands_ && vertices_.size() == other.vertices_.size() &&
         indices_ == other.indices_ &&
         (vertices_.empty() ||
          std::memcmp(vertices_.data(), other.vertices_.data(), vertices_.size() * sizeof(Vertex)) == 0);
}

}  // namespace platform

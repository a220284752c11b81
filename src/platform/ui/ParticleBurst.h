// ParticleBurst: a small one-shot spray of square sparks from its node's
// pivot (the found-mark sparkle). Play emits `count` particles that fly out
// at random angles, slow down, shrink and fade over `lifetime` seconds. The
// random stream is the component's own, seeded, so bursts are repeatable.
//
//   auto* sparkle = mark->AddComponent<platform::ParticleBurst>();
//   sparkle->color = {0.79f, 0.6f, 0.23f, 1};
//   sparkle->Play();
#pragma once

#include "platform/ui/UiGraphic.h"

#include <random>
#include <vector>

namespace platform {

class ParticleBurst : public UiGraphic {
 public:
  ParticleBurst() { raycastTarget = false; }

  int count = 16;
  float lifetime = 0.6f;
  float speed = 400;  // canvas units per second at the start
  float size = 14;
  float drag = 3;  // speed lost per second, as a fraction
  bool playOnEnable = false;

  void Play();
  bool IsAlive() const { return !particles_.empty(); }
  void Seed(uint32_t seed) { random_.seed(seed); }

  void OnEnable() override {
    if (playOnEnable) Play();
  }
  void Update(float deltaTime) override;
  void Draw(DrawContext& context) override;

 private:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
  };
  std::vector<Particle> particles_;
  std::minstd_rand random_{7};
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace platform

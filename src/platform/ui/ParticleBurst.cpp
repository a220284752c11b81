/*
 * Simulates short-lived square sparks on the CPU and draws them as one untextured triangle mesh.
 * Play appends particles to those still alive, Update ages, moves and slows them, and Draw
 * rebuilds the vertices from their ages.
 */
#include "platform/ui/ParticleBurst.h"

#include "platform/scene/DrawContext.h"
#include "platform/scene/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

void ParticleBurst::Play() {
  Vec2 origin = Transform().Position().XY();
  std::uniform_real_distribution<float> angle(0, 6.2831853f), spread(0.5f, 1.f);
  for (int i = 0; i < count; ++i) {
    float a = angle(random_), s = speed * spread(random_);
    particles_.push_back({origin, {std::cos(a) * s, std::sin(a) * s}, 0});
  }
}

void ParticleBurst::Update(float deltaTime) {
  // Clamped at zero so a long frame stops a particle instead of reversing it: with drag 3, a 0.02
  // s step keeps 0.94 of the speed, and 0.5 s keeps none.
  float keep = std::max(0.f, 1 - drag * deltaTime);
  for (Particle& p : particles_) {
    p.age += deltaTime;
    p.position += p.velocity * deltaTime;
    p.velocity *= keep;
  }
  std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
}

void ParticleBurst::Draw(DrawContext& context) {
  if (particles_.empty() || lifetime <= 0) return;
  vertices_.clear();
  indices_.clear();
  Color base = DrawColor();
  for (const Particle& p : particles_) {
    float t = Clamp01(p.age / lifetime);
    // Half the side, shrinking with age: size 14 at half its lifetime gives 3.5.
    float half = size * (1 - t) / 2;
    Color c = base.WithAlpha(base.a * (1 - t));
    int b = static_cast<int>(vertices_.size());
    for (Vec2 corner : {Vec2{-half, -half}, Vec2{half, -half}, Vec2{half, half}, Vec2{-half, half}})
      vertices_.push_back({p.position + corner, c, {}});
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(b + k);
  }
  context.DrawTriangles(nullptr, vertices_, indices_);
}

}  // namespace platform

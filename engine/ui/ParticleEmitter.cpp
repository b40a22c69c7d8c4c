/*
 * Keeps a widget's particles alive from birth to removal. Play() starts a burst and the timed
 * emission; Update() then moves and ages the particles, drops the expired ones and emits what
 * `rate` owes. Updates are wanted only while IsPlaying(), so Play() and Emit() ask for them and
 * Update() gives them up once idle.
 */
#include "engine/ui/ParticleEmitter.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

void ParticleEmitter::Play() {
  emitting_ = true;
  emitElapsed_ = 0;
  emitDebt_ = 0;
  SetWantsUpdate(true);
  Emit(burstCount);
}

Vec2 ParticleEmitter::WorldPosition(const Particle& p) const {
  return space == Space::World ? p.position : node()->TransformPoint(p.position);
}

void ParticleEmitter::Emit(int count) {
  // Tested before any particle is added, since afterwards IsPlaying() would be true and an idle
  // emitter would not wake.
  if (count > 0 && !IsPlaying()) SetWantsUpdate(true);
  Rect area = LocalRect();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    Vec2 local{area.x + Random::EffectValue() * area.w, area.y + Random::EffectValue() * area.h};
    float angle = directionDegrees + Random::EffectRange(-0.5f, 0.5f) * spreadDegrees;
    Vec2 velocity = Vec2{1, 0}.Rotated(angle) * Random::EffectRange(speedMin, speedMax);
    if (space == Space::World) {
      p.position = node()->TransformPoint(local);
      // Only the direction is turned into world space; the node's scale does not change the speed.
      velocity = velocity.Rotated(node()->rotation());
    } else {
      p.position = local;
    }
    p.velocity = velocity;
    // The floor keeps age / lifetime from dividing by zero.
    p.lifetime = std::max(1e-3f, Random::EffectRange(lifetimeMin, lifetimeMax));
    p.size = startSize;
    p.rotation = Random::EffectRange(0.0f, 360.0f);
    p.spin = Random::EffectRange(spinMin, spinMax);
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleEmitter::Start() {
  if (playOnStart) Play();
}

void ParticleEmitter::Update() {
  // An idle emitter (a field holds hundreds, waiting for their brick to break) leaves the frame's
  // updates until it plays again.
  if (!IsPlaying()) {
    if (autoDestroy) scene().Destroy(node());
    SetWantsUpdate(false);
    return;
  }
  const Clock& clock = world().clock();
  float dt = static_cast<float>(ignoreTimeScale ? clock.UnscaledDeltaTime() : clock.DeltaTime());
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    float t = std::min(1.0f, p.age / p.lifetime);
    p.size = startSize + (endSize - startSize) * t;
    p.color = Color::Lerp(startColor, endColor, t);
  }
  // Removal before emission makes room under maxParticles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (emitting_) {
    emitElapsed_ += dt;
    if (rate > 0) {
      emitDebt_ += rate * dt;
      int n = static_cast<int>(emitDebt_);
      // At rate 30 and dt 0.02, 0.6 is owed and nothing emitted; the next frame owes 1.2, emits
      // one and keeps 0.2.
      emitDebt_ -= static_cast<float>(n);
      Emit(n);
    }
    if (rate <= 0 || (emitSeconds > 0 && emitElapsed_ >= emitSeconds)) emitting_ = false;
  }
  if (autoDestroy && !IsPlaying()) scene().Destroy(node());
}

}  // namespace engine

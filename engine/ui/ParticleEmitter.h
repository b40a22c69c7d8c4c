#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Widget.h"

namespace engine {

// A simple particle effect (brick break bursts, stars, sparks). It is a widget, so its colour, alpha,
// depth and panel work as for the others; the widget's size is the area particles start in (zero: a
// point). Particles are simulated in game time unless `ignoreTimeScale` is on, in the world or in
// this node's space; the drawer draws Particles() as sprites called `spriteName`.
class ParticleEmitter : public Widget {
 public:
  enum class Space { World, Local };

  struct Particle {
    Vec2 position;  // in the simulation space (world, or this node's local units)
    Vec2 velocity;  // units per second, same space
    float age = 0;
    float lifetime = 1;
    float size = 0;      // current width and height, units
    float rotation = 0;  // degrees counter-clockwise
    float spin = 0;      // degrees per second
    Color color;         // current colour over life (not yet multiplied by the widget's colour)
  };

  int burstCount = 10;                     // emitted at once on Play()
  float rate = 0;                          // per second while playing
  float emitSeconds = 0;                   // how long `rate` emits after Play(); 0 = until Stop()
  float lifetimeMin = 1, lifetimeMax = 1;  // seconds
  float speedMin = 100, speedMax = 200;    // units per second
  float directionDegrees = 90;             // 0 = right, 90 = up
  float spreadDegrees = 360;               // the whole cone's width around the direction
  Vec2 gravity;                            // units per second squared
  float startSize = 16, endSize = 0;
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  float spinMin = 0, spinMax = 0;  // degrees per second
  std::string spriteName;
  int maxParticles = 100;
  bool playOnStart = true;
  bool autoDestroy = false;  // destroy this node when it has stopped and every particle is gone
  bool ignoreTimeScale = false;
  Space space = Space::World;

  void Play();
  // Stops emitting; live particles play out.
  void Stop() { emitting_ = false; }
  // Emitting, or particles still alive.
  bool IsPlaying() const { return emitting_ || !particles_.empty(); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Where a particle is, in world units.
  Vec2 WorldPosition(const Particle& p) const;
  // A particle's colour as drawn: its colour over life times this widget's final colour.
  Color DrawColor(const Particle& p) const { return p.color * FinalColor(); }
  // Emits `count` particles now (up to maxParticles).
  void Emit(int count);

  void Start() override;
  void Update() override;

 private:
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float emitElapsed_ = 0;
  float emitDebt_ = 0;  // fractional particles owed by `rate`
};

}  // namespace engine

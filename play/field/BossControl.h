#pragma once
#include <array>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace engine {
class Animator;
class Label;
class ParticleEmitter;
class Sprite;
class TweenAlpha;
class TweenPosition;
}  // namespace engine

// A boss figure of a boss stage: a big candy monster standing among the bricks with its hit points on
// a label. Balls (and the lasers and blasts that cross its cells) take its points down; it flinches
// with a hurt face, sparkles, and explodes at zero. It no longer rides with its row: it steps one row
// down every second turn, and warns once its lowest row reaches the warning depth.
class BossControl : public engine::Component {
 public:
  engine::Label* bossLabel = nullptr;
  engine::Sprite* edgeSprite = nullptr;
  engine::Sprite* bossSprite = nullptr;
  engine::Sprite* bossFace = nullptr;  // "_00" normal, "_01" hurt
  std::string bossFaceStr;
  engine::TweenAlpha* hitAlpha = nullptr;
  engine::TweenPosition* b_Pos = nullptr;  // the step down, on the figure's body
  int bossHP = 0;                          // 0 in the template: the stage's boss hit points apply
  engine::Animator* anim = nullptr;
  std::array<engine::ParticleEmitter*, 2> ps_{};
  engine::Template boomEffect;
  bool isDead = false;
  int mHeight = 3;  // rows the figure covers
  int mWidth = 3;   // slots the figure covers, from its own slot to the right
  int posCount = 0;
  bool mWarning = false;

  void Start() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  // The boss loses `damage` hit points: label, faces, hit effect, flash and sound; at zero it explodes
  // and the field counts it down. Every hit fills the boss star bar.
  void HitBossCount(int damage);
  // A contact on one of its accessories: a ball takes one hit point.
  void HitAcc(engine::Node* col);
  // One row down; bCount is the floor depth.
  void MoveBoss(int bCount);
  // One of the two hit effects, at `vec` (world units).
  void PlayFXeffect(engine::Vec2 vec);
  // The end of the game greys the figure.
  void SetGray();

  // The middle of the figure, world units.
  engine::Vec2 Centre() const;
};

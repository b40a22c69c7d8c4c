#pragma once
#include "engine/scene/Component.h"

class BossControl;

// An accessory of a boss figure (its ears, horns or hat) with a collider of its own: a ball hitting
// it hits the boss, and it sparkles at every twentieth hit point.
class HitBossAcc : public engine::Component {
 public:
  BossControl* bossControl = nullptr;

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

#pragma once
#include "engine/scene/Component.h"

class BossControl;

// A trinket a boss wears (a star clip over its ear): every contact sparkles, and the first ball to
// hit it knocks it off for good.
class BossAcce : public engine::Component {
 public:
  BossControl* bossHit = nullptr;

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

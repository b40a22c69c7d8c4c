#pragma once
#include "engine/scene/Component.h"

// The character skill's sweep across the field: every brick it touches loses 1500 hits, and breaks
// at 0 without scoring; the field then stores its bricks. What moves the sweep is the character's.
class CharSkill : public engine::Component {
 public:
  static constexpr int kDamage = 1500;

  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Label;
class TweenAlpha;
}  // namespace engine

// The tough pink block: `hp` ball contacts break it, each one flashing it and counting down its label.
class PinkBricks : public engine::Component {
 public:
  engine::Label* HpText = nullptr;
  engine::TweenAlpha* tweenA = nullptr;  // the hit flash
  int hp = 100;

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Sprite;
class TweenPosition;
}  // namespace engine

// A counting pin: every ball that passes it counts one on, 0 to 9 and round again, shown by its
// picture "Ball_" and the digit; the pin bobs as it counts.
class PinBallHit : public engine::Component {
 public:
  engine::Sprite* sprite_ = nullptr;
  engine::TweenPosition* tpos = nullptr;
  int hitCnt = 0;

  void Start() override;
  // Shows or hides the pin's picture.
  void SetShwoBall(bool isTrue);
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

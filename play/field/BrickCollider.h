#pragma once
#include "engine/scene/Component.h"

class Brick;

// On each body of a brick: hands ball contacts to the brick. Its node is tagged "Brick".
class BrickCollider : public engine::Component {
 public:
  Brick* brick_ = nullptr;

  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  // `go` has passed the brick.
  void PassBall(engine::Node* go);
};

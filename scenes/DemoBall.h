#pragma once
#include "engine/scene/Component.h"

class DemoBoard;

// A ball of the demonstration scene: ticks when it hits a wall.
class DemoBall : public engine::Component {
 public:
  explicit DemoBall(DemoBoard* board) : board_(board) {}
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  DemoBoard* board_;
};

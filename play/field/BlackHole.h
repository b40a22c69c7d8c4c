#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

// A hole standing on its own in the field: a ball that enters it comes out at its white hole.
class BlackHole : public engine::Component {
 public:
  engine::Node* whiteHole = nullptr;  // where the balls come out

  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

// One piece of a housing set's picture, earned by the star reward of chapter `idx` (0-based).
class HousingObjectControl : public engine::Component {
 public:
  int idx = 0;
  engine::Node* obj = nullptr;  // the piece as it stands in the picture

  // Shows the piece exactly when its chapter's reward has been taken.
  void CheckObj();
};

#pragma once
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Node;
}

// The completion animation's event: it brings out the character of the completed set.
class HouCompleteControl : public engine::Component {
 public:
  std::vector<engine::Node*> cha;  // one character per set
  int idx = 0;                     // the set completed

  void PlayAni();
};

#pragma once
#include <vector>

#include "data/CostumeData.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

// Dresses a character in the costume of its ball: of each part list (accessories, bodies, heads,
// ear pairs, arm pairs) the part the costume names is shown. Parts are only ever shown, never hidden:
// a character is dressed once, when it is made.
class SetCharacterCostume : public engine::Component {
 public:
  CostumeData costumeData;  // the costume worn
  std::vector<engine::Node*> accObj, bodyObj, headObj, earRObj, earLObj, armRObj, armLObj;

  // Wears costume `num` of the catalog.
  void SetCostume(int num);
};

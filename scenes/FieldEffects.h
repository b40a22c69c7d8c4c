#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine
class GameContents;

// The field's effect pool on a brick board: three flashes of each effect kind (lasers, the speaker's
// wave, bombs, the bomb booster) and the dynamite's blast, waiting out of view, drawn over the bricks
// and cut to the field's walls. Built in the board's own units, so that beams are a row thick.
class FieldEffects {
 public:
  // Builds the pool under `board` (whose scale is `scale`) and returns it.
  static GameContents* Build(engine::Scene& scene, engine::Node* board, float scale);
};

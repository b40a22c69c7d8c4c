#pragma once
#include <vector>

#include "engine/scene/Scene.h"

// The boss figures' templates: a figure three cells square standing from its cell to the right and
// down, a round body the balls bounce from (tagged "Brick": the floor line ends the game when it
// gets there), its ears or horns taking hits too, a star clip a ball knocks off, its hit points on a
// label, two hit effects, an idle sway and a flinch, and the explosion it leaves.
class BossFigure {
 public:
  // One template per monster number (block kind minus 32).
  static std::vector<engine::Template> Templates();
  static engine::Node* Build(engine::Scene& scene, engine::Node* parent, int index);
  // The explosion of a boss that has gone: candy and stars flying, cleaned up a second later.
  static engine::Node* Boom(engine::Scene& scene, engine::Node* parent);
};

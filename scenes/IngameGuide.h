#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine
class _2D_Reflection;
class DottedLineNgui;

// The aim guide of the in-game scene: the caster turning with the aim arrow from the launch point,
// and the dotted line drawn over the bricks and under the balls, its dots in the player's ball look.
class IngameGuide {
 public:
  struct Parts {
    _2D_Reflection* caster = nullptr;
    DottedLineNgui* dots = nullptr;
  };
  // A dot's size, world units (a ball is 30 across).
  static constexpr float kDotSize = 18;

  // Builds the guide under `field` (world units), its ray source on `arrow`, whose up axis is the
  // launch direction. Built after the volley controller, whose ball look the dots take.
  static Parts Build(engine::Scene& scene, engine::Node* field, engine::Node* arrow);
};

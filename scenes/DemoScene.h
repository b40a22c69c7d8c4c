#pragma once

namespace engine {
class Scene;
}
struct SceneContext;

// A small demonstration scene: balls bouncing in a box, a greeting in English, Korean and Japanese,
// and a button that reacts.
class DemoScene {
 public:
  static constexpr int kIndex = 0;
  static void Build(engine::Scene& scene, const SceneContext& context);
};

#pragma once

namespace engine {
class Scene;
}

// The start-up scene: the splash (bricks dropping into a row, the title, a bouncing ball and the
// loading bar), the exit popup over the shared dimmed background, and the developer's test switches.
class PreloadScene {
 public:
  static void Build(engine::Scene& scene);
};

#pragma once

namespace engine {
class Scene;
}

// The start-up scene: the splash (bricks dropping into a row, the title, a bouncing ball and the
// loading bar), the exit popup over the shared dimmed background, and the developer's tools: the test
// switches, a shortcut to the lobby and the progress reset.
class PreloadScene {
 public:
  static void Build(engine::Scene& scene);
};

#pragma once
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/video/DrawList.h"

namespace engine {

// The view the scene drawer draws from: its node's local position is the view's offset in world
// units (a shake tween on the node shakes the whole picture), and it runs the screen's shock waves.
// The drawer uses the first active, enabled camera of the active scene; without one the view stays put.
class Camera : public Component {
 public:
  // Starts a ripple at `center` (world units) whose ring grows by `speed` units per real second up
  // to `maxRadius`, `waveSize` units wide, pushing the picture by `amplitude` (1 = half the ring's
  // width) and fading out as it grows.
  void StartShockWave(Vec2 center, float speed, float maxRadius, float amplitude, float waveSize);

  // The view's offset now, world units.
  Vec2 Offset() const;
  // The ripples running now, as the renderer draws them.
  const std::vector<ShockWave>& ShockWaves() const { return drawn_; }

  void Update() override;

 private:
  struct Wave {
    Vec2 center;
    float radius = 0;
    float speed = 0;
    float maxRadius = 0;
    float amplitude = 0;
    float waveSize = 0;
  };
  void Refresh();

  std::vector<Wave> waves_;
  std::vector<ShockWave> drawn_;
};

}  // namespace engine

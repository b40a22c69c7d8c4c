#include "engine/ui/Camera.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace engine {

void Camera::StartShockWave(Vec2 center, float speed, float maxRadius, float amplitude, float waveSize) {
  waves_.push_back({center, 0, speed, maxRadius, amplitude, waveSize});
  Refresh();
}

Vec2 Camera::Offset() const { return node()->localPosition(); }

void Camera::Update() {
  // Real time: a ripple plays out at the same pace under the pause and the fast-forward.
  const float dt = static_cast<float>(world().clock().UnscaledDeltaTime());
  for (Wave& w : waves_) w.radius += w.speed * dt;
  std::erase_if(waves_, [](const Wave& w) { return w.radius >= w.maxRadius; });
  Refresh();
}

void Camera::Refresh() {
  drawn_.clear();
  for (const Wave& w : waves_) {
    float fade = w.maxRadius > 0 ? std::max(0.0f, 1 - w.radius / w.maxRadius) : 0.0f;
    drawn_.push_back({w.center, w.radius, w.waveSize, w.amplitude * fade});
  }
}

}  // namespace engine

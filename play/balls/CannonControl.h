#pragma once
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

// The shooting mode's cannon at the launch point: it turns towards a finger held on the field (a
// press that starts too near the bottom of the screen leaves it where it is) and plays its shot and
// its stop as the volley controller fires or waits.
class CannonControl : public engine::Component {
 public:
  // The cannon turns this far either way from straight up, degrees.
  static constexpr float kMaxAngle = 80;

  engine::Vec2 dir;                  // the touch point seen from the cannon, world units
  bool isTouch = false;              // the pointer is held
  bool move = false;                 // the press being held started high enough to turn the cannon
  engine::Animator* anim = nullptr;  // triggers "Shoot" and "Stop"

  void Awake() override;
  void Update() override;

  // A ball leaves: the shot's recoil.
  void FireBall();
  // Nothing to fire (no ball ready, or the fire is off).
  void StopBall();
  // The cannon's rotation for a touch at `d` from it: 0 straight up, positive to the left, within
  // +-kMaxAngle; a touch below it points the cannon flat to that side.
  static float AngleTo(engine::Vec2 d);
};

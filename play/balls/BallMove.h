#pragma once
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class CircleCollider2D;
class Rigidbody2D;
class Sprite;
class TweenPosition;
}  // namespace engine

// One of the player's balls: launched by the volley, kept at its launch speed through contacts,
// reflected by the walls in code, and slid back to the launch point when it lands or is recalled.
class BallMove : public engine::Component {
 public:
  engine::Vec2 ball_Pos_;  // world position of the last launch (the hole items write it too)
  engine::Vec2 save_vel;   // last non-zero velocity on leaving a brick zone; the launch velocity at first
  engine::Rigidbody2D* rd = nullptr;
  engine::CircleCollider2D* cc2D = nullptr;  // disabled while the ball rests
  engine::Sprite* sprite_ = nullptr;
  engine::TweenPosition* t_pos = nullptr;  // the return slide; its `to.y` is the resting height
  bool isMove = false;
  bool isFirst = false;  // stays visible at the launch point when the balls gather
  float roDel = 0;       // game seconds since the last brick contact, launch or push
  float testForce = 0;   // length of the launch velocity
  float saveForce = 0;   // launch speed, the speed a slowed ball is brought back to
  // Came out of a hole and has not turned since (no bounce, wall or throw): a hole does not take it
  // again, or two holes in its line of flight would pass it back and forth for ever.
  bool holeArrived = false;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Launches at rotation `forceX` (degrees, counter-clockwise) with speed `force`.
  void SetMove(float forceX, float force);
  // Stops the ball and slides it to the launch point: from where it is (isShow) or from the floor.
  void StopBall(bool isShow);
  void spriteOn();
  // End of the return slide: every gathered ball but the one marked isFirst hides.
  void FalseSprite();
  // The vertical push for code that moves a ball by hand; does not restart the flight clock.
  void RotateBall();

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerStay2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

  // The height the return slide starts from when a ball lands.
  static constexpr float kFloorY = -440;
  // Added to the vertical speed of a ball that has gone too long without a brick.
  static constexpr float kPush = 200;

 private:
  // Brings a slowed ball back to its launch speed, in the direction it goes now.
  void RestoreSpeed();
  void VerticalPush();
};

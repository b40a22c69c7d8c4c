#include "play/balls/BallMove.h"

#include <algorithm>
#include <cmath>

#include "core/GameMode.h"
#include "data/DataManager.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenPosition.h"
#include "play/balls/BallManager.h"
#include "play/balls/WallControl.h"

using engine::Vec2;

namespace {

// Below this squared speed a ball counts as standing still.
constexpr float kStill = 1e-10f;

const std::string& TagOf(const engine::Collider2D* c) { return c->node()->tag; }

}  // namespace

void BallMove::Awake() {
  if (!rd) rd = GetComponent<engine::Rigidbody2D>();
  if (!cc2D) cc2D = GetComponent<engine::CircleCollider2D>();
  if (!sprite_) sprite_ = GetComponent<engine::Sprite>();
  if (!t_pos) t_pos = GetComponent<engine::TweenPosition>();
}

void BallMove::Start() {
  BallManager* manager = BallManager::instance;
  // A ball the shooting mode has already lined up (collected on the frame it was made) is not added twice.
  if (std::find(manager->ballList.begin(), manager->ballList.end(), this) == manager->ballList.end()) {
    manager->ballList.push_back(this);
  }
  sprite_->spriteName = DataManager::instance->GetBall(manager->ballSpriteCnt);
}

void BallMove::OnDestroy() {
  if (BallManager* manager = BallManager::instance) std::erase(manager->ballList, this);
}

void BallMove::FixedUpdate() {
  if (isMove) roDel += static_cast<float>(world().clock().DeltaTime());
}

void BallMove::SetMove(float forceX, float force) {
  // A ball launched before its return slide has ended flies; the slide would drag it back.
  t_pos->SetEnabled(false);
  cc2D->SetEnabled(true);
  isMove = true;
  sprite_->SetEnabled(true);
  rd->SetBodyType(engine::Rigidbody2D::BodyType::Dynamic);
  node()->SetRotation(forceX);
  Vec2 velocity = Vec2{0, 1}.Rotated(forceX) * force;
  rd->SetVelocity(velocity);
  save_vel = velocity;
  testForce = velocity.Magnitude();
  saveForce = force;
  ball_Pos_ = node()->position();
  holeArrived = false;
}

void BallMove::StopBall(bool isShow) {
  isMove = false;
  cc2D->SetEnabled(false);
  rd->SetVelocity({});
  rd->SetBodyType(engine::Rigidbody2D::BodyType::Kinematic);
  BallManager* manager = BallManager::instance;
  Vec2 local = node()->localPosition();
  t_pos->from = {local.x, isShow ? local.y : kFloorY};
  if (manager->isUndo_) manager->ballPosX = manager->undoPosX;
  t_pos->to.x = manager->ballPosX;
  t_pos->ResetToBeginning();
  t_pos->PlayForward();
  roDel = 0;
  node()->SetLocalRotation(0);
}

void BallMove::spriteOn() { sprite_->SetEnabled(true); }

void BallMove::FalseSprite() {
  bool shooting = DataManager::instance->CurGameMode() == GameMode::SHOOTING;
  if (!shooting && !isFirst) sprite_->SetEnabled(false);
  isFirst = false;
}

void BallMove::RotateBall() {
  if (roDel >= BallManager::instance->roTime) VerticalPush();
}

void BallMove::RestoreSpeed() {
  Vec2 v = rd->velocity();
  float speed = v.Magnitude();
  if (testForce > speed && speed * speed >= kStill) rd->SetVelocity(v * (saveForce / speed));
}

void BallMove::VerticalPush() {
  Vec2 v = rd->velocity();
  v.y += std::atan2(v.y, v.x) >= 0 ? kPush : -kPush;
  rd->SetVelocity(v);
}

void BallMove::OnCollisionEnter2D(const engine::Collision2D& collision) {
  const std::string& tag = TagOf(collision.collider);
  holeArrived = false;
  if (tag == "Brick") {
    roDel = 0;
    RestoreSpeed();
  } else if (tag == "RBounce") {
    RestoreSpeed();
  }
  if (roDel >= BallManager::instance->roTime) {
    VerticalPush();
    roDel = 0;
  }
}

void BallMove::OnCollisionExit2D(const engine::Collision2D& collision) {
  if (TagOf(collision.collider) == "RBounce") RestoreSpeed();
}

void BallMove::OnTriggerEnter2D(engine::Collider2D* other) {
  const std::string& tag = TagOf(other);
  // A brick zone hears of the ball here (PassBall) once the bricks exist.
  if (tag != "Wall") return;
  WallControl* wall = other->GetComponent<WallControl>();
  if (!wall) return;
  Vec2 v = rd->velocity();
  if (wall->isSideWall) {
    v.x = -v.x;
  } else {
    v.y = -v.y;
  }
  rd->SetVelocity(v);
  holeArrived = false;
  // The ball is put back where a solid wall would have sent it: left inside the wall, it could drift
  // beside the bricks of the edge column and be caught between them and the wall, jittering there.
  node()->SetPosition(wall->Mirrored(node()->position(), cc2D->radius()));
  // The walls turn the ball in code, but a wall is a solid obstacle all the same: a ball that has
  // gone without a brick for a while gets its push here too, or one flying level from wall to wall
  // would never come down.
  if (roDel >= BallManager::instance->roTime) {
    VerticalPush();
    roDel = 0;
  }
}

void BallMove::OnTriggerStay2D(engine::Collider2D* other) {
  const std::string& tag = TagOf(other);
  if (tag == "Brick") {
    Vec2 v = rd->velocity();
    if (v.SqrMagnitude() < kStill && save_vel.SqrMagnitude() >= kStill) {
      rd->SetVelocity(save_vel.Normalized() * saveForce);
    }
  } else if (tag == "Wall") {
    // A ball turned back into a wall it is still inside (by a brick beside the wall) would fly on
    // through it, since the wall reflects only on entry: send it back out again.
    if (WallControl* wall = other->GetComponent<WallControl>()) rd->SetVelocity(wall->Inward(rd->velocity()));
  }
}

void BallMove::OnTriggerExit2D(engine::Collider2D* other) {
  if (TagOf(other) == "Brick") RestoreSpeed();
  Vec2 v = rd->velocity();
  if (v.SqrMagnitude() >= kStill) save_vel = v;
}

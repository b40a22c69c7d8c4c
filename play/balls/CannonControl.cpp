#include "play/balls/CannonControl.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/UIEventSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Animator.h"
#include "play/balls/BallManager.h"

void CannonControl::Awake() {
  if (!anim) anim = GetComponent<engine::Animator>();
}

float CannonControl::AngleTo(engine::Vec2 d) {
  float angle = std::atan2(d.y, d.x) * 57.29578f - 90;
  // Below the cannon atan2 wraps round: a touch down on the left reads as a turn of more than 180
  // degrees to the right, so each side is pinned to its own stop.
  if (angle <= -kMaxAngle && d.x < 0) angle = kMaxAngle;
  if (d.x > 0 && angle >= kMaxAngle) angle = -kMaxAngle;
  return std::clamp(angle, -kMaxAngle, kMaxAngle);
}

void CannonControl::Update() {
  const engine::Input& input = world().input();
  isTouch = input.PointerHeld();
  if (input.PointerPressedThisFrame()) move = input.PointerScreenPixels().y >= BallManager::kFireMinY;
  const BallManager* volley = BallManager::instance;
  if (!move || !isTouch || !volley || !volley->isMove) return;
  const engine::UIEventSystem* events = engine::UIEventSystem::Router(world());
  engine::Vec2 touch = events ? events->PointerWorld() : input.PointerWorld();
  dir = touch - node()->position();
  node()->SetLocalRotation(AngleTo(dir));
}

void CannonControl::FireBall() {
  if (anim) anim->SetTrigger("Shoot");
}

void CannonControl::StopBall() {
  if (anim) anim->SetTrigger("Stop");
}

#include "play/balls/BottomWall.h"

#include "engine/physics/Collider2D.h"
#include "play/balls/BallManager.h"
#include "play/balls/BallMove.h"

void BottomWall::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other->node()->tag != "Ball") return;
  // The shooting mode's cannon takes its balls back through the same call.
  if (BallMove* ball = other->GetComponent<BallMove>()) BallManager::instance->SetBall(ball);
}

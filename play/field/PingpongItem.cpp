/*
 * Throws each entering ball through GameContents, which sets the new direction, so bumpers and
 * bouncer items share one rule.
 */
#include "play/field/PingpongItem.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/Node.h"
#include "play/balls/BallMove.h"
#include "play/field/GameContents.h"
#include "services/SoundManager.h"

void PingpongItem::SetPos(bool isTrue, engine::Vec2 pos) {
  node()->SetActive(isTrue);
  node()->SetLocalPosition(pos);
}

void PingpongItem::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || other->node()->tag != "Ball") return;
  BallMove* ball = other->GetComponent<BallMove>();
  if (!ball) return;
  if (SoundManager::instance) SoundManager::instance->ChangeEffects(3, 0.5f);
  // The ball's position is stored before the throw, as Items does for its bouncer.
  ball->ball_Pos_ = ball->node()->position();
  GameContents::instance->pingpongItem(ball);
}

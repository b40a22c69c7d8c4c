/*
 * Passes each touch on a body to the Brick on a parent node, whether from a contact with a
 * Ball-tagged node or a direct PassBall call.
 */
#include "play/field/BrickCollider.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Node.h"
#include "play/field/Brick.h"

void BrickCollider::Awake() {
  if (!brick_) brick_ = node()->GetComponentInParent<Brick>();
}

void BrickCollider::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.collider->node()->tag == "Ball") brick_->SetCollider(collision.collider->node());
}

void BrickCollider::PassBall(engine::Node* go) { brick_->SetCollider(go); }

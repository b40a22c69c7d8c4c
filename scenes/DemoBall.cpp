/*
 * Asks the board for its bounce sound when the ball first touches a "Wall" node.
 */
#include "scenes/DemoBall.h"

#include "engine/physics/Collision2D.h"
#include "engine/physics/Collider2D.h"
#include "scenes/DemoBoard.h"

void DemoBall::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.collider && collision.collider->node()->tag == "Wall") board_->PlayBounce();
}

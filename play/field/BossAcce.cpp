/*
 * Asks the parent boss, if there is one, for a sparkle on each contact and switches its own node
 * off when a ball made it.
 */
#include "play/field/BossAcce.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Node.h"
#include "play/field/BossControl.h"

void BossAcce::Start() { bossHit = node()->GetComponentInParent<BossControl>(); }

void BossAcce::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (bossHit) bossHit->PlayFXeffect(node()->position());
  if (collision.collider->node()->tag == "Ball") node()->SetActive(false);
}

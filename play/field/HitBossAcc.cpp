/*
 * Passes the hit to the boss first, then tests bossHP as that call leaves it: 40 sparkles, 39
 * doesn't.
 */
#include "play/field/HitBossAcc.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Node.h"
#include "play/field/BossControl.h"

void HitBossAcc::OnCollisionEnter2D(const engine::Collision2D& collision) {
  bossControl->HitAcc(collision.collider->node());
  if (bossControl->bossHP % 20 == 0) bossControl->PlayFXeffect(node()->position());
}

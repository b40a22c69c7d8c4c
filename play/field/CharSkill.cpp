/*
 * Takes kDamage hits from each live brick whose trigger the skill enters, then breaks it or
 * refreshes its label, and finally has BrickManager store the field.
 */
#include "play/field/CharSkill.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/Node.h"
#include "play/field/Brick.h"
#include "play/field/BrickCollider.h"
#include "play/field/BrickManager.h"

void CharSkill::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || other->node()->tag != "Brick") return;
  auto* body = other->GetComponent<BrickCollider>();
  Brick* brick = body ? body->brick_ : nullptr;
  // A brick already at 0 or below is skipped, so it isn't broken twice.
  if (!brick || brick->hitCnt <= 0) return;
  brick->hitCnt -= kDamage;
  if (brick->hitCnt <= 0) {
    brick->FalseMySelf();
  } else {
    brick->LabelSetting(false);
  }
  BrickManager::instance->SetSaveSkillBrick();
}

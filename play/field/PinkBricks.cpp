/*
 * Counts ball contacts down from hp, hiding the block when hp falls below 1; other colliders cost
 * nothing.
 */
#include "play/field/PinkBricks.h"

#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/TweenAlpha.h"

void PinkBricks::Start() {
  if (HpText) HpText->SetText(std::to_string(hp));
}

void PinkBricks::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.collider->node()->tag != "Ball") return;
  hp -= 1;
  // At hp 1 the next contact gives 0 and hides the node.
  if (hp < 1) node()->SetActive(false);
  if (tweenA) {
    tweenA->ResetToBeginning();
    tweenA->PlayForward();
  }
  if (HpText) HpText->SetText(std::to_string(hp));
}

/*
 * Counts balls entering the pin's trigger and shows the count as a digit picture, replaying the
 * position tween each time.
 */
#include "play/field/PinBallHit.h"

#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenPosition.h"

void PinBallHit::Start() {
  sprite_ = GetComponent<engine::Sprite>();
  tpos = GetComponent<engine::TweenPosition>();
}

void PinBallHit::SetShwoBall(bool isTrue) {
  if (sprite_) sprite_->SetEnabled(isTrue);
}

void PinBallHit::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || other->node()->tag != "Ball") return;
  // Wrapping 9 to 0 keeps the picture name to a single digit.
  hitCnt = hitCnt == 9 ? 0 : hitCnt + 1;
  if (sprite_) sprite_->spriteName = "Ball_" + std::to_string(hitCnt);
  if (tpos) {
    // Rewound first, so each hit plays the bob from its start.
    tpos->ResetToBeginning();
    tpos->PlayForward();
  }
}

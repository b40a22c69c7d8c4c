#include "play/field/BlackHole.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/Node.h"
#include "play/balls/BallMove.h"

void BlackHole::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!whiteHole || !other || other->node()->tag != "Ball") return;
  BallMove* ball = other->GetComponent<BallMove>();
  // A ball that came out of a hole and flew straight in here goes on through: a white hole in its
  // line of flight would otherwise send it round for ever.
  if (!ball || ball->holeArrived) return;
  ball->node()->SetPosition(whiteHole->position());
  ball->holeArrived = true;
}

#pragma once
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

// A bumper standing on its own in the field: every ball that enters it is thrown off in a new
// direction within 60 degrees of straight up, as the bouncer item throws it.
class PingpongItem : public engine::Component {
 public:
  // Shows (isTrue) or hides the bumper at local position pos.
  void SetPos(bool isTrue, engine::Vec2 pos);
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

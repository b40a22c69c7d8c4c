#pragma once
#include "engine/scene/Component.h"

// The ball catcher under the field: a ball that reaches it is handed back to the volley.
class BottomWall : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Sprite;
}

// On the aim guide's dot template: on the first frame the dot takes the look of the player's ball,
// and the template is put away (the dots are copies of it).
class DotSetting : public engine::Component {
 public:
  engine::Sprite* sprite_ = nullptr;  // the template's picture; the one on this node when not set

  void Awake() override;
  void Start() override;
};

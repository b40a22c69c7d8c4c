#pragma once
#include "engine/scene/Component.h"

// The short sting the splash opens with.
class SplashSting : public engine::Component {
 public:
  void Start() override;
};

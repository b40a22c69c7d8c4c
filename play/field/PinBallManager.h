#pragma once
#include <vector>

#include "engine/scene/Component.h"

class PinBallHit;

// The counting pins of a layout: shows them one by one, counting the pins it has shown from 3.
class PinBallManager : public engine::Component {
 public:
  static PinBallManager* instance;

  std::vector<PinBallHit*> pinBalls_;
  int plusCnt = 3;

  void Awake() override;
  // Shows the first pin and counts one more, back to 3 once every pin has been counted.
  void SetShowBall();
};

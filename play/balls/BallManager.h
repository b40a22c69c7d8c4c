#pragma once
#include "engine/scene/Component.h"

// The player's volley: aim, firing cadence, fast-forward, return and the end of the turn. (Being
// completed: this is the part the in-game controller calls.)
class BallManager : public engine::Component {
 public:
  static BallManager* instance;

  bool isDelay = false;
  int ballSpriteCnt = 0;

  void Awake() override;
  // Places the first volley (scene start).
  void SetFirstBall();
  // Cancels the aim in progress (the application's return).
  void CancleFire();
};

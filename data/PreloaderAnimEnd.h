#pragma once
#include "engine/scene/Component.h"

// The end of the splash: kSplashSeconds after the start-up scene starts (game time, so the splash
// waits while the exit popup is open) the start-up goes on to the lobby, unless a sign-in or the
// first cloud read is under way: that leads on when it ends, and the splash waits for it at most
// kSignInWaitSeconds more, so a slow service never keeps the player from the game.
class PreloaderAnimEnd : public engine::Component {
 public:
  static constexpr double kSplashSeconds = 3;
  static constexpr double kSignInWaitSeconds = 5;
  static constexpr double kCheckSeconds = 0.5;

  void Start() override;

 private:
  void AnimEnd();
  double waited = 0;
};

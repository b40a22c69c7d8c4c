#pragma once
#include "engine/scene/Component.h"

// The end of the splash: kSplashSeconds after the start-up scene starts (game time, so the splash
// waits while the exit popup is open) the start-up goes on to the lobby.
class PreloaderAnimEnd : public engine::Component {
 public:
  static constexpr double kSplashSeconds = 3;

  void Start() override;

 private:
  void AnimEnd();
};

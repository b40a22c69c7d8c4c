#include "data/PreloaderAnimEnd.h"

#include "data/PreloadControl.h"

namespace {

constexpr engine::CallName<PreloaderAnimEnd> kAnimEnd{"AnimEnd"};

}  // namespace

void PreloaderAnimEnd::Start() {
  Invoke(kAnimEnd, kSplashSeconds, [this] { AnimEnd(); });
}

// Without a network, in the development environment, or when the player chose not to sign in, the
// lobby follows at once; otherwise the sign-in and the first cloud check would lead on. The game has
// no account sign-in yet, so every start goes on as one without it.
void PreloaderAnimEnd::AnimEnd() {
  if (PreloadControl::instance) PreloadControl::instance->CheckLongTimeReward();
}

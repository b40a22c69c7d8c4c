#include "data/PreloaderAnimEnd.h"

#include "data/PreloadControl.h"
#include "services/GameSounds.h"
#include "services/SoundManager.h"

namespace {

constexpr engine::CallName<PreloaderAnimEnd> kAnimEnd{"AnimEnd"};

}  // namespace

void PreloaderAnimEnd::Start() {
  if (SoundManager::instance) SoundManager::instance->ChangeEffects(GameSounds::kSplashSting, 1);
  Invoke(kAnimEnd, kSplashSeconds, [this] { AnimEnd(); });
}

// Without a network, in the development environment, or when the player chose not to sign in, the
// lobby follows at once; otherwise the sign-in and the first cloud check would lead on. The game has
// no account sign-in yet, so every start goes on as one without it.
void PreloaderAnimEnd::AnimEnd() {
  if (PreloadControl::instance) PreloadControl::instance->CheckLongTimeReward();
}

/*
 * Asks the sound manager for the splash sting on start, and stays silent without one.
 */
#include "services/SplashSting.h"

#include "services/GameSounds.h"
#include "services/SoundManager.h"

void SplashSting::Start() {
  if (SoundManager::instance) SoundManager::instance->ChangeEffects(GameSounds::kSplashSting, 1);
}

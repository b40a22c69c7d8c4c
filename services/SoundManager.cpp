#include "services/SoundManager.h"

// Until the sound front end is built nothing is heard.
SoundManager* SoundManager::instance = nullptr;

void SoundManager::Awake() { BindInstance(instance, true); }
void SoundManager::ChangeEffects(int, float) {}
void SoundManager::TapSound(int) {}
void SoundManager::ChangeBGM(int) {}

/*
 * Binds the shared advertising component on waking; the pause-screen switch has no effect.
 */
#include "services/AdsManager.h"

AdsManager* AdsManager::instance = nullptr;

void AdsManager::Awake() { BindInstance(instance, true); }

void AdsManager::NativeEnable(bool) {}

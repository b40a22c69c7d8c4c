#include "play/balls/BallManager.h"

// Until the volley is built the first volley and the aim cancel do nothing.
BallManager* BallManager::instance = nullptr;

void BallManager::Awake() { BindInstance(instance); }
void BallManager::SetFirstBall() {}
void BallManager::CancleFire() {}

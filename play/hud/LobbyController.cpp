#include "play/hud/LobbyController.h"

LobbyController* LobbyController::instance = nullptr;

void LobbyController::Awake() { BindInstance(instance); }

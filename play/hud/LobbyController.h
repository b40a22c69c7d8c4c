#pragma once
#include <vector>

#include "core/GameEnums.h"
#include "engine/scene/Component.h"

// The in-game scene's controller: owns the UI state and its stack, starts the game, routes the back
// key and the application's return. (Being completed: this is the part the volley already reads.)
class LobbyController : public engine::Component {
 public:
  static LobbyController* instance;

  UIState uiState = UIState::InGame;
  std::vector<UIState> addState;
  bool isResult = false;

  void Awake() override;
};

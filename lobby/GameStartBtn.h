#pragma once
#include "core/GameMode.h"
#include "engine/scene/Component.h"

// A mode button of the lobby's mode view: a tap starts a game of `myIdx`.
class GameStartBtn : public engine::Component {
 public:
  GameMode myIdx = GameMode::CLASSIC;

  void OnClick() override;
};

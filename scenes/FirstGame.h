#pragma once
#include <optional>

#include "core/GameMode.h"

// What the command line asks of the first game of a run: its mode and, in the stage mode, the stage.
// The lobby applies it once, after the stored game state has been prepared.
struct FirstGame {
  std::optional<GameMode> mode;
  std::optional<int> stage;
};

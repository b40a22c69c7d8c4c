#pragma once
#include "core/GameEnums.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
}
struct FirstGame;

// The lobby scene. Until the lobby itself exists it offers one start button, "Play", for a game of
// the mode last played (the stage mode at the first start), as the lobby's start button would, and the
// lobby's popups: the exit popup (the back key), the common popup and the loading overlay. A game that
// cannot start (a stage file missing from a damaged build) is named on the screen.
class LobbyScene : public engine::Component {
 public:
  // The start button's path under the scene's root.
  static constexpr const char* kStartButton = "Lobby/Start";

  // `request`, when given, is applied to the first game and then cleared.
  static void Build(engine::Scene& scene, FirstGame* request = nullptr);
  void Start() override;
  // The start button: the game of the mode shown.
  void ClickStart();

 private:
  // The mode the start button plays: the stored one, a boss stage being a stage of the stage mode.
  GameMode ModeToPlay() const;

  FirstGame* request_ = nullptr;
  engine::Label* problem_ = nullptr;
  engine::Label* mode_ = nullptr;
};

#pragma once
#include "engine/scene/Component.h"

// Music and sound effects by clip index, with the player's two switches. (Being completed.)
class SoundManager : public engine::Component {
 public:
  static SoundManager* instance;

  void Awake() override;
  // Plays effect `clipNum`; the volume is accepted and not applied.
  void ChangeEffects(int clipNum, float volume);
  // A button tap: 0 ordinary, 1 the buttons that start a game.
  void TapSound(int clipNum);
  // Puts music track `clipNum` on the music voice.
  void ChangeBGM(int clipNum);
};

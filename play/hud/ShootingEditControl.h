#pragma once
#include <array>
#include <string>

#include "popups/PopupBase.h"

namespace engine {
class Label;
}

// The developer's tuning popup of the shooting mode, opened from the pause panel in the test mode:
// six numbers (balls, damage, fire rate, ball speed, turn counter, row move time) shown as they are,
// edited by tapping one and typing, and applied together.
class ShootingEditControl : public PopupBase {
 public:
  static constexpr size_t kInputs = 6;

  std::array<std::string, kInputs> input;             // the texts as typed
  std::array<engine::Label*, kInputs> inputLabels{};  // where they show
  int selected = -1;                                  // the input that takes the keys, or -1

  void Update() override;

  // Opens with the game's current values; uiState becomes ShootingEdit.
  void CallPupTPTS() override;
  // Closes; back to the pause panel (uiState Pause).
  void ClosePupTPTS() override;
  // Applies every input in turn, each kept within its bounds, up to the first that is not a number,
  // then closes.
  void ClickEdit();
  // Input `idx` takes the keys.
  void Select(int idx);

 private:
  void ShowInputs();
};

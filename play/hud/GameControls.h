#pragma once
#include <array>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class FocusKeys;
class Input;
class Node;
class UIFocus;
}  // namespace engine

// The in-game scene's keys and game pads. In play: Left/Right or A/D (the pad's d-pad and left
// stick) turn the aim, finer with Shift; Space, Enter or the pad's A fire; R or X recalls; B, N, U
// or the shoulders and a trigger press the three booster buttons; Start pauses. On a panel or a popup
// the arrows, Tab, the d-pad and the stick move the focus and Space, Enter or A press the focused
// button; Start leaves the pause. M mutes (or unmutes) music and effects together anywhere. Escape and
// the pad's B are the back key.
class GameControls : public engine::Component {
 public:
  // One step of the aim by a key (degrees), and the finer one with Shift.
  static constexpr float kAimStep = 2;
  static constexpr float kFineAimStep = 0.5f;
  // A held aim key steps again after this long, then at this interval (real seconds).
  static constexpr double kRepeatDelay = 0.35;
  static constexpr double kRepeatInterval = 0.05;
  // The left stick turns the aim at up to this rate (degrees per real second), nothing inside the
  // dead zone, and slowly near it, for fine aim.
  static constexpr float kStickAimRate = 90;
  static constexpr float kStickDeadZone = 0.25f;
  engine::UIFocus* focus = nullptr;
  // The focus ring's keys, run from here while a panel or a popup is open.
  engine::FocusKeys* keys = nullptr;
  engine::Node* recallButton = nullptr;
  // The booster bar's buttons: double balls, bomb, undo (unset or bare slots press nothing).
  std::array<engine::Node*, 3> boosterButtons{};

  void Update() override;

 private:
  // No panel or popup stands over the field.
  bool InPlay() const;
  void Play(const engine::Input& in);
  void Navigate(const engine::Input& in);
  // The aim keys' direction this frame (-1 left, +1 right) and their step, with the repeat of a held key.
  void TurnByKeys(const engine::Input& in);
  void TapButton(engine::Node* button);
  void ToggleMute();

  int heldTurn_ = 0;     // the direction of the aim key held, 0 for none
  double repeatIn_ = 0;  // real seconds to the held key's next step
};

/*
 * Turns a frame's keys, pad buttons and stick into focus moves and presses. Navigate confirms
 * last, so a press follows the moves made in the same frame. Only the stick keeps state between
 * calls, and each call takes the frame's time off its repeat countdown, so Navigate belongs once
 * in a frame.
 */
#include "engine/input/FocusKeys.h"

#include <cmath>
#include <utility>

#include "engine/input/Input.h"
#include "engine/input/UIFocus.h"
#include "engine/scene/World.h"

namespace engine {

bool FocusKeys::ConfirmPressed(const Input& in) {
  return in.KeyPressed(SDLK_SPACE) || in.KeyPressed(SDLK_RETURN) || in.KeyPressed(SDLK_KP_ENTER) ||
         in.PadPressed(PadButton::A);
}

void FocusKeys::Update() {
  if (everyFrame) Navigate(world().input());
}

void FocusKeys::Navigate(const Input& in) {
  if (!focus) return;
  for (const KeyEvent& e : in.FrameKeys()) {
    // Repeats of a held key pass this test too, so holding an arrow keeps the focus moving.
    if (!e.down) continue;
    switch (e.key) {
      case SDLK_UP:
        focus->Move({0, 1});
        break;
      case SDLK_DOWN:
        focus->Move({0, -1});
        break;
      case SDLK_LEFT:
        focus->Move({-1, 0});
        break;
      case SDLK_RIGHT:
        focus->Move({1, 0});
        break;
      case SDLK_TAB:
        focus->Next(e.shift);
        break;
      default:
        break;
    }
  }
  const std::pair<PadButton, Vec2> pad[] = {
      {PadButton::Up, {0, 1}}, {PadButton::Down, {0, -1}}, {PadButton::Left, {-1, 0}}, {PadButton::Right, {1, 0}}};
  for (const auto& [button, direction] : pad) {
    if (in.PadPressed(button)) focus->Move(direction);
  }
  // The stick moves the focus one button when pushed, and on while it is held.
  Vec2 stick = in.PadStick();
  Vec2 direction;
  // The larger axis wins and a tie goes vertical: (0.5, 0.7) has length 0.86 and gives (0, 1).
  if (stick.Magnitude() >= kStickNavigate) {
    direction = std::abs(stick.x) > std::abs(stick.y) ? Vec2{stick.x > 0 ? 1.0f : -1.0f, 0}
                                                      : Vec2{0, stick.y > 0 ? 1.0f : -1.0f};
  }
  // Returning to the centre counts as a turn, so the next push moves at once.
  const bool turned = direction.x != stickWas_.x || direction.y != stickWas_.y;
  stickWas_ = direction;
  if (direction.SqrMagnitude() > 0) {
    stickRepeatIn_ -= world().clock().UnscaledDeltaTime();
    if (turned || stickRepeatIn_ <= 0) {
      stickRepeatIn_ = turned ? kStickDelay : kStickRepeat;
      focus->Move(direction);
    }
  }
  if (ConfirmPressed(in)) focus->Press();
}

}  // namespace engine

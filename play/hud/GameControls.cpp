/*
 * Turns each frame's keyboard and pad input into either moves in the game or steps of the menu
 * focus, never both. Update asks InPlay which applies; Play then drives aim and shot on
 * BallManager directly, while recall and boosters are taps sent through the focus. The held-key
 * state in heldTurn_ and repeatIn_ lasts between frames and runs on unscaled time, so a changed
 * time scale leaves the aim's pace alone.
 */
#include "play/hud/GameControls.h"

#include <cmath>

#include "core/UIState.h"
#include "engine/input/FocusKeys.h"
#include "engine/input/Input.h"
#include "engine/input/UIEventSystem.h"
#include "engine/input/UIFocus.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UICollider.h"
#include "play/balls/BallManager.h"
#include "play/hud/LobbyController.h"
#include "play/hud/UIManager.h"
#include "popups/AdsMessagePupControl.h"
#include "popups/CommonPupControl.h"
#include "popups/LoadingPupControl.h"
#include "services/SoundManager.h"

using engine::Input;
using engine::PadButton;
using engine::Vec2;

namespace {

bool Open(const engine::Component* popup) { return popup && popup->node()->activeInHierarchy(); }

// The aim keys: -1 turns left, +1 right, 0 for any other key.
int AimDirection(SDL_Keycode key) {
  if (key == SDLK_LEFT || key == SDLK_a) return -1;
  if (key == SDLK_RIGHT || key == SDLK_d) return 1;
  return 0;
}

}  // namespace

// Popups are checked by their nodes besides uiState, so an open one blocks play even while the
// state is still InGame.
bool GameControls::InPlay() const {
  const LobbyController& controller = *LobbyController::instance;
  if (controller.uiState != UIState::InGame) return false;
  for (const CommonPupControl* popup : controller.noticePup) {
    if (Open(popup)) return false;
  }
  const UIManager* ui = UIManager::instance;
  return !Open(controller.adsPup) && !(ui && Open(ui->loading));
}

void GameControls::Update() {
  const Input& in = world().input();
  if (in.KeyPressed(SDLK_m)) ToggleMute();
  if (InPlay()) {
    Play(in);
  } else {
    // Forgetting the held direction makes an aim key still down when play resumes count as a new
    // change: one step at once, then the full delay.
    heldTurn_ = 0;
    Navigate(in);
  }
}

void GameControls::Play(const Input& in) {
  BallManager& volley = *BallManager::instance;
  TurnByKeys(in);
  const float x = in.PadStick().x;
  if (std::abs(x) > kStickDeadZone) {
    // The push is rescaled to run from 0 at the dead zone's edge to 1 at full tilt, then squared:
    // x = 0.625 gives 0.5, so 90 * 0.25 = 22.5 degrees per second.
    float push = (std::abs(x) - kStickDeadZone) / (1 - kStickDeadZone);
    float rate = kStickAimRate * push * push * (x < 0 ? -1.0f : 1.0f);
    volley.TurnAim(rate * static_cast<float>(world().clock().UnscaledDeltaTime()));
  }
  if (engine::FocusKeys::ConfirmPressed(in)) volley.KeyFire();
  if (in.KeyPressed(SDLK_r) || in.PadPressed(PadButton::X)) TapButton(recallButton);
  // The order must match boosterButtons, since the loop pairs them by index.
  const bool boosters[] = {
      in.KeyPressed(SDLK_b) || in.PadPressed(PadButton::LeftShoulder),
      in.KeyPressed(SDLK_n) || in.PadPressed(PadButton::RightShoulder),
      in.KeyPressed(SDLK_u) || in.PadPressed(PadButton::LeftTrigger) || in.PadPressed(PadButton::RightTrigger)};
  for (size_t i = 0; i < boosterButtons.size(); ++i) {
    if (boosters[i]) TapButton(boosterButtons[i]);
  }
  LobbyController& controller = *LobbyController::instance;
  if (in.PadPressed(PadButton::Start) && !controller.isResult) controller.SetTween(UIState::Pause, true);
}

void GameControls::TurnByKeys(const Input& in) {
  // Every press steps at once, a tap that went down and up within the frame too, finer when Shift
  // went with it.
  bool pressed = false;
  float turn = 0;
  auto press = [&](int direction, float by) {
    pressed = true;
    turn += static_cast<float>(direction) * by;
  };
  if (in.PadPressed(PadButton::Left)) press(-1, kAimStep);
  if (in.PadPressed(PadButton::Right)) press(1, kAimStep);
  for (const engine::KeyEvent& e : in.FrameKeys()) {
    if (e.down && !e.repeat && AimDirection(e.key) != 0) press(AimDirection(e.key), e.shift ? kFineAimStep : kAimStep);
  }
  const int left = in.KeyHeld(SDLK_LEFT) || in.KeyHeld(SDLK_a) || in.PadHeld(PadButton::Left) ? 1 : 0;
  const int right = in.KeyHeld(SDLK_RIGHT) || in.KeyHeld(SDLK_d) || in.PadHeld(PadButton::Right) ? 1 : 0;
  const int held = right - left;
  const float step = (in.ShiftHeld() ? kFineAimStep : kAimStep) * static_cast<float>(held);
  BallManager& volley = *BallManager::instance;
  // A tap or a change of held direction restarts the repeat delay; opposite taps of equal size in
  // one frame cancel to 0 and turn nothing.
  if (pressed || held != heldTurn_) {
    if (!pressed) turn = step;  // the other of two keys held was let go: the one still held turns
    heldTurn_ = held;
    repeatIn_ = kRepeatDelay;
    if (turn != 0) volley.TurnAim(turn);
    return;
  }
  if (held == 0) return;
  // A key held on steps again after a moment, at a steady pace of its own whatever the system's
  // key repeat is.
  for (repeatIn_ -= world().clock().UnscaledDeltaTime(); repeatIn_ <= 0; repeatIn_ += kRepeatInterval) {
    volley.TurnAim(step);
  }
}

void GameControls::Navigate(const Input& in) {
  if (keys) keys->Navigate(in);
  LobbyController& controller = *LobbyController::instance;
  if (in.PadPressed(PadButton::Start) && controller.uiState == UIState::Pause) controller.BackKey();
}

void GameControls::TapButton(engine::Node* button) {
  auto* collider = button ? button->GetComponent<engine::UICollider>() : nullptr;
  if (!collider || !focus) return;
  // The focus decides whether the collider can be reached, so a key does not press the button
  // directly.
  focus->TapIfReachable(collider);
}

void GameControls::ToggleMute() {
  SoundManager* sound = SoundManager::instance;
  if (!sound) return;
  // Sound comes back only when both are off: with music on and effects off, the first press
  // silences both and the next turns both on.
  const bool on = !sound->BGMSoundState() && !sound->FXSoundState();
  sound->toggleBGM(on);
  sound->toggleFXSound(on);
  // The pause panel's switches are mute switches: on while their sound is off.
  if (UIManager* ui = UIManager::instance) {
    for (engine::Toggle* toggle : ui->soundToggles_) {
      if (toggle) toggle->Set(!on, false);
    }
  }
}

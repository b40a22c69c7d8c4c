/*
 * Translates SDL's events into the queues of Input, which the game reads frame by frame. Pump
 * drains SDL's queue through Handle, which offers each event to the renderer first and then passes
 * it to the handler for its kind. Mouse and touch share one pointer: mouseHeld_ and fingerHeld_
 * shut each other out, so a drag begun by one is not disturbed by the other. Pads are kept by
 * instance id from the time they are opened until they are reported gone, and their sticks are
 * merged into one.
 */
#include "engine/input/SdlEventPump.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/video/sdl/SdlRenderer.h"

namespace engine {

namespace {

// SDL's axes run from -32768 to 32767; a trigger is a button once pulled this far.
constexpr float kAxisRange = 32767.0f;
constexpr float kTriggerDown = 0.5f;
constexpr float kTriggerUp = 0.3f;  // and lets go below this, so a trigger held halfway does not chatter

// The triggers are missing here because SDL reports them as axes; HandlePadAxis makes buttons of
// them. Buttons without a PadButton give nullopt, and the caller drops them.
std::optional<PadButton> PadButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::Right;
    default:
      return std::nullopt;
  }
}

}  // namespace

SdlEventPump::SdlEventPump(SdlRenderer* renderer, Input& input) : renderer_(renderer), input_(input) {
  // A machine without pads (or without the joystick subsystem) plays on with mouse and keys.
  padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!padsStarted_) Log::Debug(std::string("SdlEventPump: no game pads: ") + SDL_GetError());
}

// The controllers are closed while their subsystem still runs, and the subsystem is only quit if
// the constructor managed to start it.
SdlEventPump::~SdlEventPump() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
  if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlEventPump::Pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
  return !quit_;
}

// One change can arrive as several events, such as a minimise that also loses the focus. Input
// queues every report it is given, so only a real change is passed on.
void SdlEventPump::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  input_.PushApplicationPause(paused);
}

void SdlEventPump::PushPointer(PointerEvent::Type type, Vec2 screenPixels) {
  input_.PushPointer(type, Input::ScreenPixelsToWorld(screenPixels), screenPixels);
}

void SdlEventPump::HandleKey(const SDL_KeyboardEvent& key) {
  bool down = key.type == SDL_KEYDOWN;
  input_.PushKey(key.keysym.sym, down, key.repeat != 0, (key.keysym.mod & KMOD_SHIFT) != 0);
  // A back press is sent once however long the key is held, in addition to the key event queued
  // above.
  if (down && !key.repeat && (key.keysym.sym == SDLK_ESCAPE || key.keysym.scancode == SDL_SCANCODE_AC_BACK)) {
    input_.PushBackKey();
  }
}

void SdlEventPump::OpenPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  // The added event carries a device index, which can shift as pads come and go, while later
  // events name the pad by its instance id, so that id is the key of pads_.
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (pads_.contains(id)) return;  // a pad plugged in at the start is announced once more
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::Info(std::string("SdlEventPump: cannot open a game pad: ") + SDL_GetError());
    return;
  }
  pads_[id].controller = controller;
  const char* name = SDL_GameControllerName(controller);
  Log::Debug(std::string("SdlEventPump: game pad connected: ") + (name ? name : "unnamed"));
}

void SdlEventPump::ClosePad(SDL_JoystickID id) {
  auto found = pads_.find(id);
  if (found == pads_.end()) return;
  // SDL lets go of the pad's buttons and recentres its sticks (as events) before it reports it gone.
  SDL_GameControllerClose(found->second.controller);
  pads_.erase(found);
  Log::Debug("SdlEventPump: game pad disconnected");
}

void SdlEventPump::HandlePadButton(const SDL_ControllerButtonEvent& e) {
  if (!pads_.contains(e.which)) return;
  std::optional<PadButton> button = PadButtonOf(e.button);
  if (!button) return;
  bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
  input_.PushPadButton(*button, down);
  // B is queued both as a pad button and as a back press, much as Escape is for the keyboard.
  if (down && *button == PadButton::B) input_.PushBackKey();
}

void SdlEventPump::HandlePadAxis(const SDL_ControllerAxisEvent& e) {
  auto found = pads_.find(e.which);
  if (found == pads_.end()) return;
  Pad& pad = found->second;
  // The lowest reading, -32768, would divide to slightly less than -1, so it is clamped.
  float value = std::max(-1.0f, e.value / kAxisRange);
  switch (e.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      pad.stick.x = value;
      PushStick();
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:
      pad.stick.y = -value;  // SDL's y grows downwards
      PushStick();
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
      bool left = e.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
      bool& pulled = left ? pad.leftTrigger : pad.rightTrigger;
      // The threshold depends on the current state. A trigger rising to 0.4 is still up, at 0.5 it
      // goes down, falling back to 0.4 it stays down, and at 0.2 it lets go.
      bool now = pulled ? value > kTriggerUp : value >= kTriggerDown;
      if (now != pulled) input_.PushPadButton(left ? PadButton::LeftTrigger : PadButton::RightTrigger, now);
      pulled = now;
      break;
    }
    default:
      break;
  }
}

// The stick pushed farthest speaks for all the pads, so one lying at rest cannot cancel another in
// use. With every stick centred, or no pads left, this sends (0, 0).
void SdlEventPump::PushStick() {
  Vec2 farthest;
  for (const auto& [id, pad] : pads_) {
    if (pad.stick.SqrMagnitude() > farthest.SqrMagnitude()) farthest = pad.stick;
  }
  input_.PushPadStick(farthest);
}

void SdlEventPump::Handle(const SDL_Event& e) {
  // An event the renderer claims goes no further.
  if (renderer_ && renderer_->HandleEvent(e)) return;
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleMouseButton(e.button);
      break;
    case SDL_MOUSEMOTION:
      HandleMouseMotion(e.motion);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(e.tfinger);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(e.key);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OpenPad(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      ClosePad(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      HandlePadButton(e.cbutton);
      break;
    case SDL_CONTROLLERAXISMOTION:
      HandlePadAxis(e.caxis);
      break;
    case SDL_WINDOWEVENT:
      HandleWindow(e.window);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      break;
    default:
      break;
  }
}

void SdlEventPump::HandleMouseButton(const SDL_MouseButtonEvent& e) {
  // SDL can also report touches as mouse events under SDL_TOUCH_MOUSEID; HandleFinger already
  // deals with those touches, so taking them here would double each press.
  if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT || fingerHeld_) return;
  bool down = e.type == SDL_MOUSEBUTTONDOWN;
  // Only a change of state passes, so the release of a press that was ignored during a touch sends
  // no stray Up.
  if (down == mouseHeld_) return;
  mouseHeld_ = down;
  PushPointer(down ? PointerEvent::Type::Down : PointerEvent::Type::Up, SdlRenderer::MouseToScreenPixels(e.x, e.y));
}

void SdlEventPump::HandleMouseMotion(const SDL_MouseMotionEvent& e) {
  // Moves are sent only while the button is held, so hovering queues nothing.
  if (e.which == SDL_TOUCH_MOUSEID || !mouseHeld_) return;
  PushPointer(PointerEvent::Type::Move, SdlRenderer::MouseToScreenPixels(e.x, e.y));
}

void SdlEventPump::HandleFinger(const SDL_TouchFingerEvent& e) {
  if (e.type == SDL_FINGERDOWN) {
    if (fingerHeld_ || mouseHeld_) return;  // only the first finger aims
    fingerHeld_ = true;
    finger_ = e.fingerId;
    PushPointer(PointerEvent::Type::Down, SdlRenderer::TouchToScreenPixels(e.x, e.y));
    return;
  }
  // Other fingers are ignored even after the first lifts: one still resting on the screen does not
  // take over, and aiming starts again with the next finger put down.
  if (!fingerHeld_ || e.fingerId != finger_) return;
  bool up = e.type == SDL_FINGERUP;
  if (up) fingerHeld_ = false;
  PushPointer(up ? PointerEvent::Type::Up : PointerEvent::Type::Move, SdlRenderer::TouchToScreenPixels(e.x, e.y));
}

void SdlEventPump::HandleWindow(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      SetPaused(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      SetPaused(false);
      break;
    default:
      break;
  }
}

}  // namespace engine

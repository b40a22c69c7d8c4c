#pragma once
#include <SDL.h>

// A pad of SDL's virtual joystick driver, laid out as a game controller, plugged in while it lives
// (SDL's game controller subsystem must be running: the event pump starts it). Its triggers rest
// released, as a real pad's do.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index >= 0) joystick_ = SDL_JoystickOpen(index);
    if (joystick_) id_ = SDL_JoystickInstanceID(joystick_);
    Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  }
  ~VirtualPad() { Unplug(); }
  bool Plugged() const { return joystick_ != nullptr; }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
  // A trigger pulled `share` of the way (0..1): SDL spreads a joystick's whole axis over a trigger.
  void Trigger(SDL_GameControllerAxis axis, float share) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(share * 65535 - 32768));
  }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
  }
  void Unplug() {
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
    }
    joystick_ = nullptr;
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
  SDL_JoystickID id_ = -1;
};

#pragma once
#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <cstdint>
#include <map>

#include "engine/input/Input.h"

namespace engine {

class SdlRenderer;

// Turns SDL's events into the game's input: one pointer from the mouse's left button or the first
// finger (SDL's mouse events synthesised from touch are dropped, so a tap counts once), the keys,
// Escape and the Android back key as the back key, focus loss and minimising as the application's
// pause. Game pads are opened as SDL's game controllers when they are plugged in (those plugged in
// at the start too) and closed when they go; their buttons and left stick come in as the pad's, and
// B is the back key as well.
class SdlEventPump {
 public:
  // `renderer` (null without a window) sees every event first and may take it.
  SdlEventPump(SdlRenderer* renderer, Input& input);
  ~SdlEventPump();
  SdlEventPump(const SdlEventPump&) = delete;
  SdlEventPump& operator=(const SdlEventPump&) = delete;

  // Handles every pending event; returns false once the player closed the window.
  bool Pump();
  // Handles one event (exposed for tests).
  void Handle(const SDL_Event& e);
  bool QuitRequested() const { return quit_; }
  // The game pads open now.
  size_t PadCount() const { return pads_.size(); }

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    Vec2 stick;
    bool leftTrigger = false, rightTrigger = false;
  };

  void SetPaused(bool paused);
  void PushPointer(PointerEvent::Type type, Vec2 screenPixels);
  // The left mouse button and the mouse held down move the pointer, unless a finger holds it.
  void HandleMouseButton(const SDL_MouseButtonEvent& e);
  void HandleMouseMotion(const SDL_MouseMotionEvent& e);
  // The first finger down moves the pointer until it is lifted.
  void HandleFinger(const SDL_TouchFingerEvent& e);
  // Focus lost or the window minimised pause the game; focus or the window back resume it.
  void HandleWindow(const SDL_WindowEvent& e);
  void HandleKey(const SDL_KeyboardEvent& key);
  void OpenPad(int deviceIndex);
  void ClosePad(SDL_JoystickID id);
  void HandlePadButton(const SDL_ControllerButtonEvent& e);
  void HandlePadAxis(const SDL_ControllerAxisEvent& e);
  // The left sticks of all pads together: the one pushed farthest.
  void PushStick();

  SdlRenderer* renderer_;
  Input& input_;
  bool padsStarted_ = false;
  std::map<SDL_JoystickID, Pad> pads_;
  bool mouseHeld_ = false;
  bool fingerHeld_ = false;
  SDL_FingerID finger_ = 0;
  bool paused_ = false;
  bool quit_ = false;
};

}  // namespace engine

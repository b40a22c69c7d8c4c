#pragma once
#include <SDL_events.h>

#include <cstdint>

#include "engine/input/Input.h"

namespace engine {

class SdlRenderer;

// Turns SDL's events into the game's input: one pointer from the mouse's left button or the first
// finger (SDL's mouse events synthesised from touch are dropped, so a tap counts once), Escape and
// the Android back key as the back key, focus loss and minimising as the application's pause.
class SdlEventPump {
 public:
  SdlEventPump(SdlRenderer& renderer, Input& input) : renderer_(renderer), input_(input) {}

  // Handles every pending event; returns false once the player closed the window.
  bool Pump();
  // Handles one event (exposed for tests).
  void Handle(const SDL_Event& e);
  bool QuitRequested() const { return quit_; }

 private:
  void SetPaused(bool paused);
  void PushPointer(PointerEvent::Type type, Vec2 screenPixels);

  SdlRenderer& renderer_;
  Input& input_;
  bool mouseHeld_ = false;
  bool fingerHeld_ = false;
  SDL_FingerID finger_ = 0;
  bool paused_ = false;
  bool quit_ = false;
};

}  // namespace engine

/*
 * Events pile up in the queued members between frames, and BeginFrame moves them into the frame
 * members that the getters read, so the answers stay the same throughout a frame. Pressed and
 * released flags last one frame, while held states, pointer position and stick carry over until an
 * event changes them.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::PushPointer(PointerEvent::Type type, Vec2 world, Vec2 screenPixels) {
  queued_.push_back(PointerEvent{type, world, screenPixels});
}

void Input::PushKey(SDL_Keycode key, bool down, bool repeat, bool shift) {
  queuedKeys_.push_back(KeyEvent{key, down, repeat, shift});
}

void Input::PushPadButton(PadButton button, bool down) { queuedPad_.push_back(PadEvent{button, down}); }

void Input::PushPadStick(Vec2 stick) { queuedStick_ = stick; }

bool Input::KeyPressed(SDL_Keycode key) const {
  return std::any_of(frameKeys_.begin(), frameKeys_.end(),
                     [key](const KeyEvent& e) { return e.key == key && e.down && !e.repeat; });
}

bool Input::KeyHeld(SDL_Keycode key) const {
  return std::find(heldKeys_.begin(), heldKeys_.end(), key) != heldKeys_.end();
}

void Input::BeginFrame() {
  // The swap followed by the clear drops last frame's events and lets both vectors keep their
  // storage.
  frameEvents_.swap(queued_);
  queued_.clear();
  framePause_.swap(queuedPause_);
  queuedPause_.clear();
  backDown_ = queuedBack_;
  queuedBack_ = false;
  pressedThisFrame_ = releasedThisFrame_ = false;
  for (const PointerEvent& e : frameEvents_) {
    world_ = e.world;
    screen_ = e.screenPixels;
    if (e.type == PointerEvent::Type::Down) {
      held_ = true;
      // A down and an up in the same frame set both flags and leave held_ false, so a quick tap is
      // still seen.
      pressedThisFrame_ = true;
    } else if (e.type == PointerEvent::Type::Up) {
      held_ = false;
      releasedThisFrame_ = true;
    }
  }

  frameKeys_.swap(queuedKeys_);
  queuedKeys_.clear();
  for (const KeyEvent& e : frameKeys_) {
    // Removing the key first keeps it in the list once, however many repeats arrive.
    std::erase(heldKeys_, e.key);
    if (e.down) heldKeys_.push_back(e.key);
    shift_ = e.shift;
  }
  padPressed_.fill(false);
  for (const PadEvent& e : queuedPad_) {
    padHeld_[Index(e.button)] = e.down;
    if (e.down) padPressed_[Index(e.button)] = true;
  }
  queuedPad_.clear();
  stick_ = queuedStick_;
}

}  // namespace engine

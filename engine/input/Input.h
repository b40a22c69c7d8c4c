#pragma once
#include <SDL_keycode.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/LogicalScreen.h"
#include "engine/core/Vec2.h"

namespace engine {

// One pointer event: the mouse's left button, or the first finger on a touch screen.
struct PointerEvent {
  enum class Type { Down, Move, Up };
  Type type;
  Vec2 world;         // world units (origin at the screen centre, y up)
  Vec2 screenPixels;  // logical pixels of the 720x1280 screen from its lower-left corner
};

// A key of the keyboard going down (again, when the system repeats a held key) or up.
struct KeyEvent {
  SDL_Keycode key;
  bool down;
  bool repeat;  // the system's repeat of a held key
  bool shift;   // a Shift key was held
};

// The buttons of a game pad, laid out as on an Xbox pad (SDL's game controller layout). The triggers
// count as buttons once they are pulled halfway.
enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  LeftTrigger,
  RightTrigger,
  Up,
  Down,
  Left,
  Right,
  Count
};

// The input of the frame: the platform's event pump (or a test) queues events between frames, and the
// world makes them the current frame's at its start, before Update.
class Input {
 public:
  // The logical screen's pixel position of a world point when the camera is at rest.
  static constexpr Vec2 WorldToScreenPixels(Vec2 world) { return world + LogicalScreen::kCentre; }
  static constexpr Vec2 ScreenPixelsToWorld(Vec2 pixels) { return pixels - LogicalScreen::kCentre; }

  // Queueing (platform pump, headless driver, tests).
  void PushPointer(PointerEvent::Type type, Vec2 world, Vec2 screenPixels);
  // Convenience for headless drivers: a pointer event at a world point.
  void PushPointer(PointerEvent::Type type, Vec2 world) { PushPointer(type, world, WorldToScreenPixels(world)); }
  void PushBackKey() { queuedBack_ = true; }
  void PushApplicationPause(bool paused) {
    queuedPause_.push_back(paused);
    applicationPaused_ = paused;
  }
  void PushKey(SDL_Keycode key, bool down, bool repeat = false, bool shift = false);
  void PushPadButton(PadButton button, bool down);
  // The left stick of the pads together, -1..1 on each axis with y up; (0, 0) at rest.
  void PushPadStick(Vec2 stick);

  // Makes the queued events this frame's (called by the world once a frame).
  void BeginFrame();

  // This frame's pointer events in order, for UI routing.
  const std::vector<PointerEvent>& FrameEvents() const { return frameEvents_; }
  // The application's pause (true) and return (false) reports of this frame, in order.
  const std::vector<bool>& FramePauseReports() const { return framePause_; }
  // The application is away (minimised, or another window has the focus), as the last report queued
  // says; the world's clocks stand still meanwhile.
  bool ApplicationPaused() const { return applicationPaused_; }
  bool BackKeyDown() const { return backDown_; }
  bool PointerHeld() const { return held_; }
  bool PointerPressedThisFrame() const { return pressedThisFrame_; }
  bool PointerReleasedThisFrame() const { return releasedThisFrame_; }
  Vec2 PointerWorld() const { return world_; }
  Vec2 PointerScreenPixels() const { return screen_; }

  // This frame's key events in order (repeats included).
  const std::vector<KeyEvent>& FrameKeys() const { return frameKeys_; }
  // The key went down this frame (the system's repeats do not count).
  bool KeyPressed(SDL_Keycode key) const;
  // The key is held at the end of this frame's events.
  bool KeyHeld(SDL_Keycode key) const;
  // A Shift key is held, as the last key event had it.
  bool ShiftHeld() const { return shift_; }
  // The pad button went down this frame, on any pad.
  bool PadPressed(PadButton button) const { return padPressed_[Index(button)]; }
  bool PadHeld(PadButton button) const { return padHeld_[Index(button)]; }
  Vec2 PadStick() const { return stick_; }

 private:
  struct PadEvent {
    PadButton button;
    bool down;
  };
  static size_t Index(PadButton b) { return static_cast<size_t>(b); }

  std::vector<PointerEvent> queued_;
  std::vector<PointerEvent> frameEvents_;
  std::vector<bool> queuedPause_;
  std::vector<bool> framePause_;
  bool applicationPaused_ = false;
  std::vector<KeyEvent> queuedKeys_;
  std::vector<KeyEvent> frameKeys_;
  std::vector<SDL_Keycode> heldKeys_;
  bool shift_ = false;
  std::vector<PadEvent> queuedPad_;
  std::array<bool, static_cast<size_t>(PadButton::Count)> padPressed_{};
  std::array<bool, static_cast<size_t>(PadButton::Count)> padHeld_{};
  Vec2 queuedStick_;
  Vec2 stick_;
  bool queuedBack_ = false;
  bool backDown_ = false;
  bool held_ = false;
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
  Vec2 world_;
  Vec2 screen_;
};

}  // namespace engine

#pragma once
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
  void PushApplicationPause(bool paused) { queuedPause_.push_back(paused); }

  // Makes the queued events this frame's (called by the world once a frame).
  void BeginFrame();

  // This frame's pointer events in order, for UI routing.
  const std::vector<PointerEvent>& FrameEvents() const { return frameEvents_; }
  // The application's pause (true) and return (false) reports of this frame, in order.
  const std::vector<bool>& FramePauseReports() const { return framePause_; }
  bool BackKeyDown() const { return backDown_; }
  bool PointerHeld() const { return held_; }
  bool PointerPressedThisFrame() const { return pressedThisFrame_; }
  bool PointerReleasedThisFrame() const { return releasedThisFrame_; }
  Vec2 PointerWorld() const { return world_; }
  Vec2 PointerScreenPixels() const { return screen_; }

 private:
  std::vector<PointerEvent> queued_;
  std::vector<PointerEvent> frameEvents_;
  std::vector<bool> queuedPause_;
  std::vector<bool> framePause_;
  bool queuedBack_ = false;
  bool backDown_ = false;
  bool held_ = false;
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
  Vec2 world_;
  Vec2 screen_;
};

}  // namespace engine

#include "engine/input/Input.h"

namespace engine {

void Input::PushPointer(PointerEvent::Type type, Vec2 world, Vec2 screenPixels) {
  queued_.push_back(PointerEvent{type, world, screenPixels});
}

void Input::BeginFrame() {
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
      pressedThisFrame_ = true;
    } else if (e.type == PointerEvent::Type::Up) {
      held_ = false;
      releasedThisFrame_ = true;
    }
  }
}

}  // namespace engine

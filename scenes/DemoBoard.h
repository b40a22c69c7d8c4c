#pragma once
#include "engine/scene/Component.h"

namespace engine {
class AudioBackend;
class Label;
}  // namespace engine

// The demonstration scene's logic: counts button presses on a label, adds a ball each time, and
// plays a tick when a ball hits a wall.
class DemoBoard : public engine::Component {
 public:
  explicit DemoBoard(engine::AudioBackend* audio) : audio_(audio) {}

  engine::Label* counter = nullptr;
  engine::Node* ballParent = nullptr;

  // The button's click: one more ball and a tap sound.
  void ClickAdd();
  void AddBall(engine::Vec2 position, engine::Vec2 velocity);
  void PlayBounce();
  int BallCount() const { return balls_; }
  int Presses() const { return presses_; }

 private:
  void Play(const char* clip, float volume);

  engine::AudioBackend* audio_;
  int presses_ = 0;
  int balls_ = 0;
  int nextVoice_ = 0;
};

/*
 * Advances a progress factor on each Update and passes it through the easing curve to the
 * subclass's Apply. Sample is the shared last step: it clamps, eases and applies a factor without
 * storing it. The sign of direction_ decides which way the factor moves, and a negative delayLeft_
 * makes the next Update load the delay afresh.
 */
#include "engine/ui/Tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"

namespace engine {

float Tweener::Ease(Curve curve, float t) {
  switch (curve) {
    case Curve::Linear:
    case Curve::Custom:
      return t;
    case Curve::EaseIn:
      return t * t;
    case Curve::EaseOut:
      return 1 - (1 - t) * (1 - t);
    case Curve::EaseInOut:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Curve::BounceOut: {
      // The parabolas join without a jump: at t = 1/d the first gives n / (d * d) = 1, and the
      // second, with u = -0.5/d, gives 0.25 + 0.75 = 1.
      const float n = 7.5625f, d = 2.75f;
      if (t < 1 / d) return n * t * t;
      if (t < 2 / d) {
        float u = t - 1.5f / d;
        return n * u * u + 0.75f;
      }
      if (t < 2.5f / d) {
        float u = t - 2.25f / d;
        return n * u * u + 0.9375f;
      }
      float u = t - 2.625f / d;
      return n * u * u + 0.984375f;
    }
    case Curve::BackOut: {
      const float s = 1.70158f;
      float u = t - 1;
      return 1 + u * u * ((s + 1) * u + s);
    }
  }
  return t;
}

void Tweener::Play(bool forward) {
  direction_ = forward ? 1.0f : -1.0f;
  SetEnabled(true);
}

void Tweener::ResetToBeginning() {
  factor_ = direction_ > 0 ? 0.0f : 1.0f;
  delayLeft_ = -1;
  Sample(factor_);
}

void Tweener::Sample(float factor) {
  float t = std::clamp(factor, 0.0f, 1.0f);
  Apply(curve == Curve::Custom && customCurve ? customCurve(t) : Ease(curve, t));
}

void Tweener::Finish() {
  auto callbacks = onFinished;  // a callback may add or clear callbacks
  for (auto& fn : callbacks) fn();
}

void Tweener::Update() {
  const Clock& clock = world().clock();
  float dt = static_cast<float>(ignoreTimeScale ? clock.UnscaledDeltaTime() : clock.DeltaTime());
  if (delayLeft_ < 0) delayLeft_ = delay;
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    // Time beyond the delay still moves the tween: with 0.01 s left and a frame of 0.03 s, dt
    // becomes 0.02.
    dt = -delayLeft_;
    delayLeft_ = 0;
  }
  // A duration of zero or less covers the full range in one update instead of dividing by zero.
  factor_ += direction_ * (duration > 0 ? dt / duration : 1.0f);
  bool lap = false;
  switch (style) {
    case Style::Once:
      if ((direction_ > 0 && factor_ >= 1) || (direction_ < 0 && factor_ <= 0)) {
        factor_ = std::clamp(factor_, 0.0f, 1.0f);
        Sample(factor_);
        SetEnabled(false);  // before the callbacks, so that they may play it again
        Finish();
        return;
      }
      break;
    case Style::Loop:
      if (factor_ > 1 || factor_ < 0) {
        // Keeps the overshoot, so 1.2 goes on from 0.2 and, in reverse, -0.2 from 0.8.
        factor_ -= std::floor(factor_);
        lap = true;
      }
      break;
    case Style::PingPong:
      if (factor_ > 1 || factor_ < 0) {
        // Reflects the overshoot at the end it passed: 1.2 becomes 0.8 and -0.2 becomes 0.2. The
        // max and min stop a very long step from leaving 0..1.
        factor_ = factor_ > 1 ? std::max(0.0f, 2 - factor_) : std::min(1.0f, -factor_);
        direction_ = -direction_;
        lap = true;
      }
      break;
  }
  Sample(factor_);
  if (lap) Finish();
}

}  // namespace engine

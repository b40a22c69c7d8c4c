#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// The base of the tweens: moves a factor from 0 to 1 over `duration` seconds after `delay`, eases it
// through `curve`, and hands the eased value to the subclass. Tweens run while enabled, in real time
// unless `ignoreTimeScale` is off; a Once tween disables itself when it finishes, and enabling it
// again resumes it. Loop restarts from the beginning; PingPong turns around at each end.
class Tweener : public Component {
 public:
  enum class Style { Once, Loop, PingPong };
  enum class Curve { Linear, EaseIn, EaseOut, EaseInOut, BounceOut, BackOut, Custom };

  float duration = 1;  // seconds
  float delay = 0;     // seconds before the tween moves, counted from each start or reset
  Style style = Style::Once;
  Curve curve = Curve::Linear;
  std::function<float(float)> customCurve;  // used when curve is Custom: 0..1 in, eased value out
  bool ignoreTimeScale = true;              // real time (true) or game time
  // Called each time the tween reaches its end (1 playing forward, 0 in reverse) in Once style, or
  // each lap in Loop and PingPong.
  std::vector<std::function<void()>> onFinished;

  // The raw progress, 0..1.
  float factor() const { return factor_; }
  bool IsForward() const { return direction_ > 0; }

  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  // Sets the direction and enables the tween; from where it is now.
  void Play(bool forward);
  // Jumps to the start of the current direction and applies it; the delay counts again.
  void ResetToBeginning();
  // Applies the tween at raw progress `factor` (0..1) without changing the playing state.
  void Sample(float factor);
  // The preset easing curves, 0..1 in and out (BackOut overshoots).
  static float Ease(Curve curve, float t);

  void Update() override;

 protected:
  // Applies the eased value (0 = from, 1 = to; may overshoot).
  virtual void Apply(float eased) = 0;
  // Gets or adds a tween of type T on `node`, restarts it forward from 0 over `seconds`, enabled.
  template <class T>
  static T* Restart(Node* node, float seconds);

 private:
  void Finish();

  float factor_ = 0;
  float direction_ = 1;
  float delayLeft_ = -1;  // negative: the delay has not been armed since the last start
};

template <class T>
T* Tweener::Restart(Node* node, float seconds) {
  T* t = node->GetComponent<T>();
  if (!t) t = node->AddComponent<T>();
  t->duration = seconds;
  t->direction_ = 1;
  t->factor_ = 0;
  t->delayLeft_ = -1;
  t->SetEnabled(true);
  return t;
}

}  // namespace engine

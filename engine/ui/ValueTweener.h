#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Tweener.h"

namespace engine {

// A tween of one value of type T (float, Vec2 or Color) from `from` to `to`; a subclass only says how
// to read and write the value on its node.
template <class T>
class ValueTweener : public Tweener {
 public:
  T from{};
  T to{};

  // The value on the node now.
  virtual T Current() const = 0;
  virtual void Set(const T& value) = 0;

 protected:
  void Apply(float eased) override { Set(Mix(from, to, eased)); }

  // Gets or adds a `Self` tween on `node` and starts it from the current value to `target`.
  template <class Self>
  static Self* BeginTo(Node* node, float seconds, const T& target) {
    Self* t = Restart<Self>(node, seconds);
    t->from = t->Current();
    t->to = target;
    return t;
  }

 private:
  static float Mix(float a, float b, float t) { return a + (b - a) * t; }
  static Vec2 Mix(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  static Color Mix(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }
};

}  // namespace engine

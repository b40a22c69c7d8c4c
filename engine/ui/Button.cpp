/*
 * Turns presses into scale or tint feedback and clicks into callbacks. Awake records the resting
 * scale and colour, and the later methods return to those values, not to whatever a half-finished
 * tween has left.
 */
#include "engine/ui/Button.h"

#include "engine/ui/TweenColor.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/Widget.h"

namespace engine {

Widget* Button::Target() const { return tweenTarget ? tweenTarget : GetComponent<Widget>(); }

Node* Button::ScaleNode() const { return tweenTarget ? tweenTarget->node() : node(); }

void Button::Awake() {
  restScale_ = ScaleNode()->localScale();
  if (const Widget* w = Target()) normalColor = w->color;
}

void Button::SetIsEnabled(bool enabled) {
  isEnabled_ = enabled;
  if (UICollider* c = GetComponent<UICollider>()) c->SetEnabled(enabled);
  Node* scaled = ScaleNode();
  // Running tweens are stopped before the resting scale and the new colour are written, so that
  // they do not go on changing them.
  if (TweenScale* t = scaled->GetComponent<TweenScale>()) t->SetEnabled(false);
  scaled->SetLocalScale(restScale_);
  if (Widget* w = Target()) {
    if (TweenColor* t = w->node()->GetComponent<TweenColor>()) t->SetEnabled(false);
    w->color = enabled ? normalColor : disabledColor;
  }
}

void Button::OnPress(bool pressed) {
  if (!isEnabled_) return;
  if (feedback == Feedback::Scale) {
    // With a resting scale of 2 and pressedScale 0.9, the press shrinks to 1.8 and the release
    // returns to 2.
    TweenScale::Begin(ScaleNode(), feedbackSeconds, pressed ? restScale_ * pressedScale : restScale_);
  } else if (feedback == Feedback::Tint) {
    if (Widget* w = Target()) TweenColor::Begin(w->node(), feedbackSeconds, pressed ? pressedColor : normalColor);
  }
}

void Button::OnClick() {
  if (!isEnabled_) return;
  auto callbacks = onClick;  // a callback may rebuild the list (or the screen)
  for (auto& fn : callbacks) fn();
}

}  // namespace engine

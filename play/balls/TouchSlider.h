#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Slider;
}

// The aim slider's handlers: while it is pressed its value aims the volley; its release fires.
// Sits on the slider's node ahead of the slider, so the press is known before the first value.
class TouchSlider : public engine::Component {
 public:
  float sValue = 0.5f;               // the slider's last value
  bool isFire = false;               // the slider is pressed
  engine::Slider* slider = nullptr;  // the slider on this node when not set

  void Awake() override;
  void OnPress(bool isTrue) override;
  // The slider's value changed.
  void SliderValue();
};

#include "play/balls/TouchSlider.h"

#include "engine/ui/Slider.h"
#include "play/balls/BallManager.h"

void TouchSlider::Awake() {
  if (!slider) slider = GetComponent<engine::Slider>();
  slider->onChange.push_back([this](float) { SliderValue(); });
}

void TouchSlider::OnPress(bool isTrue) {
  isFire = isTrue;
  if (isTrue) return;
  // A drag and its release can come in one frame: the volley leaves at the slider's last value.
  BallManager::instance->AimAtSlider();
  BallManager::instance->SetFire();
  BallManager::instance->SliderPos(false, sValue);
}

void TouchSlider::SliderValue() {
  if (!isFire) return;
  sValue = slider->value();
  BallManager::instance->SliderPos(true, sValue);
}

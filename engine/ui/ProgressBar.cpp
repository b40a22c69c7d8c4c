/*
 * Shows a clamped value through a sprite's fill amount or width.
 */
#include "engine/ui/ProgressBar.h"

#include <algorithm>

#include "engine/ui/Sprite.h"

namespace engine {

void ProgressBar::SetValue(float value) {
  value_ = std::clamp(value, 0.0f, 1.0f);
  if (!foreground) return;
  if (mode == Mode::Fill) {
    foreground->fillAmount = value_;
    return;
  }
  // Taken before the first scaling, so later calls do not compound.
  if (fullWidth == 0) fullWidth = foreground->width;
  foreground->width = fullWidth * value_;
}

}  // namespace engine

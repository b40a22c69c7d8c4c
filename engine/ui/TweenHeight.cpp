/*
 * Reads and writes the height of the node's Widget; without one, Current gives 0 and Set does
 * nothing.
 */
#include "engine/ui/TweenHeight.h"

#include "engine/ui/Widget.h"

namespace engine {

float TweenHeight::Current() const {
  const Widget* w = GetComponent<Widget>();
  return w ? w->height : 0;
}

void TweenHeight::Set(const float& value) {
  if (Widget* w = GetComponent<Widget>()) w->height = value;
}

}  // namespace engine

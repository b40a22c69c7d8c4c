/*
 * Reads and writes the width of the node's Widget; without one, Current gives 0 and Set does
 * nothing.
 */
#include "engine/ui/TweenWidth.h"

#include "engine/ui/Widget.h"

namespace engine {

float TweenWidth::Current() const {
  const Widget* w = GetComponent<Widget>();
  return w ? w->width : 0;
}

void TweenWidth::Set(const float& value) {
  if (Widget* w = GetComponent<Widget>()) w->width = value;
}

}  // namespace engine

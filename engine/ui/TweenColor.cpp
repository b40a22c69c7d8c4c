/*
 * Reads and writes the colour of the node's Widget; without one, Current gives white and Set does
 * nothing.
 */
#include "engine/ui/TweenColor.h"

#include "engine/ui/Widget.h"

namespace engine {

Color TweenColor::Current() const {
  const Widget* w = GetComponent<Widget>();
  return w ? w->color : Color::White();
}

void TweenColor::Set(const Color& value) {
  if (Widget* w = GetComponent<Widget>()) w->color = value;
}

}  // namespace engine

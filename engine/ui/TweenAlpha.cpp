/*
 * Reads and writes the alpha being tweened, on a Widget first and otherwise on a Panel; with
 * neither, Current gives 1 and Set does nothing.
 */
#include "engine/ui/TweenAlpha.h"

#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace engine {

float TweenAlpha::Current() const {
  if (const Widget* w = GetComponent<Widget>()) return w->alpha;
  const Panel* p = GetComponent<Panel>();
  return p ? p->alpha : 1;
}

void TweenAlpha::Set(const float& value) {
  if (Widget* w = GetComponent<Widget>()) {
    w->alpha = value;
  } else if (Panel* p = GetComponent<Panel>()) {
    p->alpha = value;
  }
}

}  // namespace engine

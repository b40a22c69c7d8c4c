/*
 * Stores a label's text and leaves it untouched when nothing changes.
 */
#include "engine/ui/Label.h"

namespace engine {

void Label::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

// A line or block of text from the glyph atlas. The widget's rectangle is the text box; the drawer
// lays the glyphs out by these settings.
class Label : public Widget {
 public:
  enum class Alignment { Left, Center, Right };
  // What happens when the text is wider than `maxWidth`: the font shrinks to fit, the text is cut,
  // or it wraps onto more lines.
  enum class Overflow { Shrink, Clamp, Wrap };

  int fontSize = 32;  // logical pixels
  bool bold = false;
  float outlineWidth = 0;  // logical pixels; 0 = no outline
  Color outlineColor = Color::Black();
  Alignment alignment = Alignment::Center;
  float maxWidth = 0;  // local units; 0 = unlimited
  Overflow overflow = Overflow::Shrink;
  float lineSpacing = 0;  // extra local units between lines

  const std::string& text() const { return text_; }
  // Sets the text (UTF-8).
  void SetText(std::string text);

 private:
  std::string text_;
};

}  // namespace engine

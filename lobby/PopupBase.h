#pragma once
#include "engine/scene/Component.h"

namespace engine {
class TweenScale;
}

// The base of every popup: opening shows the popup and pops its card in with the scale tween; closing
// plays the tween back and hides the popup once it has shrunk. Both play the button tap. Callers open
// and close popups through CallPupTPTS and ClosePupTPTS only.
class PopupBase : public engine::Component {
 public:
  engine::TweenScale* myTs = nullptr;  // the card's pop-in (real time); without one the popup just appears

  virtual void CallPupTPTS();
  virtual void ClosePupTPTS();
  // Open from CallPupTPTS until ClosePupTPTS (also while the card still shrinks away).
  bool IsOpen() const { return isOpen_; }

 private:
  bool isOpen_ = false;
  bool hooked_ = false;  // the tween's end hides the popup after a close
};

#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

// The advertisement on the pause screen: a medium rectangle with a house ad for one of the game's
// modes, shown while the pause is open and the advertising front end has it shown (never offline).
// The placeholders stay hidden while it shows.
class IngameNativeAdControl : public engine::Component {
 public:
  engine::Node* NativeObj = nullptr;      // the medium rectangle
  engine::Node* FakeNativeObj = nullptr;  // the placeholder where it would be

  // The pause opens: the medium rectangle shows and the placeholders hide.
  void CallNative();
  // The pause closes: the medium rectangle hides.
  void CloseNative();
  void LateUpdate() override;
};

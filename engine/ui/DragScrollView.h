#pragma once
#include "engine/scene/Component.h"

namespace engine {

class ScrollView;

// Put on a content item that has its own UICollider (a level button in a list): its presses and
// drags also scroll the list, so the list scrolls wherever it is touched.
class DragScrollView : public Component {
 public:
  ScrollView* scrollView = nullptr;  // nullptr = the nearest ScrollView above this node

  void OnPress(bool pressed) override;
  void OnDrag(Vec2 deltaWorld) override;

 private:
  ScrollView* Target() const;
};

}  // namespace engine

/*
 * Forwards presses and drags to a scroll view, found anew for each event; without one they are
 * ignored.
 */
#include "engine/ui/DragScrollView.h"

#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"

namespace engine {

ScrollView* DragScrollView::Target() const {
  if (scrollView) return scrollView;
  // Starts at the parent, so a ScrollView on this node is not considered.
  return node()->parent() ? node()->parent()->GetComponentInParent<ScrollView>() : nullptr;
}

void DragScrollView::OnPress(bool pressed) {
  if (ScrollView* s = Target()) s->Press(pressed);
}

void DragScrollView::OnDrag(Vec2 deltaWorld) {
  if (ScrollView* s = Target()) s->Drag(deltaWorld);
}

}  // namespace engine

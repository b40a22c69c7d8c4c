#pragma once
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

// A promise that everything its node and the nodes below it draw lies within `rect` (the node's
// local units), so that the drawer passes over the whole subtree, unread, while the rectangle is off
// the screen or outside its clip. Meant for many like subtrees of which few show at a time (the rows
// of a long scrolled map); nothing is kept from frame to frame, so moving or scrolling the subtree
// needs no telling. A camera below it is not looked for. Debug builds check the promise: a subtree
// passed over that would have drawn something is logged once.
class DrawBounds : public Component {
 public:
  Rect rect{-50, -50, 100, 100};
};

}  // namespace engine

/*
 * Connects the tweened value straight to the node's local position, so no Widget is needed.
 */
#include "engine/ui/TweenPosition.h"

#include "engine/scene/Node.h"

namespace engine {

Vec2 TweenPosition::Current() const { return node()->localPosition(); }

void TweenPosition::Set(const Vec2& value) { node()->SetLocalPosition(value); }

}  // namespace engine

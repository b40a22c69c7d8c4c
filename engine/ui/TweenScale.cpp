/*
 * Connects the tweened value straight to the node's local scale, so no Widget is needed.
 */
#include "engine/ui/TweenScale.h"

#include "engine/scene/Node.h"

namespace engine {

Vec2 TweenScale::Current() const { return node()->localScale(); }

void TweenScale::Set(const Vec2& value) { node()->SetLocalScale(value); }

}  // namespace engine

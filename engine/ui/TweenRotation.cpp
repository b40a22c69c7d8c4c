/*
 * Connects the tweened value straight to the node's local rotation, so no Widget is needed.
 */
#include "engine/ui/TweenRotation.h"

#include "engine/scene/Node.h"

namespace engine {

float TweenRotation::Current() const { return node()->localRotation(); }

void TweenRotation::Set(const float& value) { node()->SetLocalRotation(value); }

}  // namespace engine

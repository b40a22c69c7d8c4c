#include "play/hud/EffectDestroy.h"

#include "engine/scene/Scene.h"

void EffectDestroy::Start() {
  // Game time: a paused game keeps its effects until play goes on.
  Invoke("DestroyEffect", kLifeSeconds, [this] { scene().Destroy(node()); });
}

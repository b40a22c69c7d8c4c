#include "play/hud/EffectDestroy.h"

#include "engine/scene/Scene.h"

namespace {

constexpr engine::CallName<EffectDestroy> kDestroyEffect{"DestroyEffect"};

}  // namespace

void EffectDestroy::Start() {
  // Game time: a paused game keeps its effects until play goes on.
  Invoke(kDestroyEffect, kLifeSeconds, [this] { scene().Destroy(node()); });
}

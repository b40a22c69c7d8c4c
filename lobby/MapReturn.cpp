/*
 * Keeps one MapReturn per world on a named node of the lasting scene, where each call looks it up.
 */
#include "lobby/MapReturn.h"

#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace {
constexpr const char* kNode = "MapReturn";
}

MapReturn& MapReturn::Of(engine::World& world) {
  engine::Scene& lasting = world.LastingScene();
  if (engine::Node* node = lasting.Find(kNode)) return *node->GetComponent<MapReturn>();
  return *lasting.CreateNode(kNode)->AddComponent<MapReturn>();
}

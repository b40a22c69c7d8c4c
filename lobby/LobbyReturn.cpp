/*
 * Looks up the component on a named node of the world's lasting scene, creating both on the first
 * call.
 */
#include "lobby/LobbyReturn.h"

#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace {
constexpr const char* kNode = "LobbyReturn";
}

LobbyReturn& LobbyReturn::Of(engine::World& world) {
  engine::Scene& lasting = world.LastingScene();
  if (engine::Node* node = lasting.Find(kNode)) return *node->GetComponent<LobbyReturn>();
  return *lasting.CreateNode(kNode)->AddComponent<LobbyReturn>();
}

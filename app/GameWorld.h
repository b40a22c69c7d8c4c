#pragma once
#include <cstdint>

#include "engine/scene/World.h"
#include "scenes/FirstGame.h"
#include "scenes/IngameScene.h"

struct SceneContext;

// The game put together in a world: its scenes by build index and, once the platform services are
// given, the lasting objects over them, with the preference store committing each frame's writes at
// the end of the frame. The app runs it in a window or headless; tests and benchmarks drive the same
// world headless.
class GameWorld {
 public:
  // `seed` seeds every random source; `firstGame` is what the command line asks of the first game.
  explicit GameWorld(uint64_t seed, FirstGame firstGame = {});
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  // Creates the lasting objects over `context`'s services, which outlive the world. A sound front
  // end already in the lasting scene is kept.
  void CreateLastingObjects(const SceneContext& context);

  engine::World world;
  // The parts of the in-game scene as it was last built.
  IngameScene::Parts ingame;

 private:
  FirstGame firstGame_;
};

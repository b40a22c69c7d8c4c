#pragma once
#include <string>

namespace engine {
class World;
}
struct SceneContext;

// The objects that live for the whole run in the lasting scene: the game state and the catalogs,
// the game-services front end and the sound front end.
class LastingObjects {
 public:
  static void Create(engine::World& world, const SceneContext& context);
  // Empty when the game state and every catalog loaded; otherwise what is broken (file, line, field).
  static std::string LoadError();
};

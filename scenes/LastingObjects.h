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
  // Starts the lasting objects at once instead of on the first frame, so that the game state has read
  // every shipped table before the first scene is built. Returns LoadError().
  static std::string Start(engine::World& world);
  // Empty when the game state and every catalog loaded; otherwise what is broken (file, line, field).
  static std::string LoadError();
};

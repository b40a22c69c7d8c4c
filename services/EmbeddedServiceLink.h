#pragma once
#include <memory>
#include <string>

#include "services/GameService.h"
#include "services/GameServiceLink.h"
#include "services/SqliteServiceStore.h"

// The game service run inside the game on a database in the player's data folder: what the game
// uses when no service is configured, so cloud saves, leaderboards and achievements work out of the box.
class EmbeddedServiceLink : public GameServiceLink {
 public:
  // The name the device's own player goes by.
  static constexpr const char* kLocalPlayer = "player";

  // Opens or creates the database at `path`; throws std::runtime_error when it cannot.
  explicit EmbeddedServiceLink(const std::string& path);

  GameService::Reply Send(const std::string& method, const std::string& path, const std::string& authorization,
                          const std::string& body) override;
  GameService::Reply LocalSignIn() override;

 private:
  SqliteServiceStore store;
  GameService service;
};

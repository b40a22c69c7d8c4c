#pragma once
#include <string>

#include "services/GameService.h"

// The game's way to its game service: the service itself in-process, or a service program over
// HTTP. Used from the one worker thread of the game's requests, never from the main thread.
class GameServiceLink {
 public:
  virtual ~GameServiceLink() = default;
  // One request as GameService::Handle takes it; a service that cannot be reached answers status 0.
  virtual GameService::Reply Send(const std::string& method, const std::string& path, const std::string& authorization,
                                  const std::string& body) = 0;
  // Signs in the device's own player without a password where the service is the game's own
  // (in-process); a service elsewhere needs an account, and refuses.
  virtual GameService::Reply LocalSignIn() = 0;
};

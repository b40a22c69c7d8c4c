#pragma once
#include <memory>
#include <string>

#include "services/GameServiceLink.h"

namespace httplib {
class Client;
}

// A game service program reached over HTTP (or HTTPS, checking its certificate). A request that gets
// no answer in time fails, so a stalled service costs a request, never the game.
class HttpServiceLink : public GameServiceLink {
 public:
  static constexpr int kConnectSeconds = 3;
  static constexpr int kAnswerSeconds = 10;

  // `url` is "http://HOST:PORT" or "https://HOST:PORT"; plain HTTP only to a loopback address.
  explicit HttpServiceLink(const std::string& url);
  ~HttpServiceLink() override;
  // Empty when `url` can be used; otherwise why not.
  static std::string Check(const std::string& url);

  GameService::Reply Send(const std::string& method, const std::string& path, const std::string& authorization,
                          const std::string& body) override;
  GameService::Reply LocalSignIn() override;

 private:
  std::unique_ptr<httplib::Client> client;
};

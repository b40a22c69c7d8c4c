/*
 * Runs the game service in-process: the store opens the path first, then the service answers over
 * it by direct calls on the caller's thread.
 */
#include "services/EmbeddedServiceLink.h"

EmbeddedServiceLink::EmbeddedServiceLink(const std::string& path) : store(path), service(store, {}) {}

GameService::Reply EmbeddedServiceLink::Send(const std::string& method, const std::string& path,
                                             const std::string& authorization, const std::string& body) {
  return service.Handle(method, path, authorization, body);
}

GameService::Reply EmbeddedServiceLink::LocalSignIn() { return service.LocalSignIn(kLocalPlayer); }

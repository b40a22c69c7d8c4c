/*
 * Carries game service requests over one HTTP client, blocking the caller until an answer or a
 * timeout. Failures to connect come back as ordinary replies with status 0 and a JSON error. The
 * constructor does not call Check, so an address is to be checked beforehand.
 */
#include "services/HttpServiceLink.h"

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "services/GameServiceHttp.h"

namespace {

GameService::Reply Failed(int status, const std::string& message) {
  return {status, nlohmann::json{{"error", message}}.dump()};
}

}  // namespace

std::string HttpServiceLink::Check(const std::string& url) {
  static const std::regex form(R"(^(https?)://(\[[0-9A-Fa-f:]+\]|[A-Za-z0-9.-]+)(:[0-9]{1,5})?/?$)");
  std::smatch parts;
  if (!std::regex_match(url, parts, form)) return "a service address looks like http://127.0.0.1:7390";
  std::string host = parts[2].str();
  // IsLoopback gets a bare address: "[::1]" becomes "::1".
  if (host.size() > 2 && host.front() == '[') host = host.substr(1, host.size() - 2);
  // Plain HTTP would carry the Authorization header unencrypted across the network.
  if (parts[1] == "http" && !GameServiceHttp::IsLoopback(host))
    return "a service on another machine is reached over https:// only";
  return {};
}

HttpServiceLink::HttpServiceLink(const std::string& url) : client(std::make_unique<httplib::Client>(url)) {
  client->set_connection_timeout(kConnectSeconds, 0);
  client->set_read_timeout(kAnswerSeconds, 0);
  client->set_write_timeout(kAnswerSeconds, 0);
  client->enable_server_certificate_verification(true);
  client->set_keep_alive(true);
  client->set_tcp_nodelay(true);
}

// Defined here because destroying the unique_ptr needs the complete httplib::Client, which the
// header only declares.
HttpServiceLink::~HttpServiceLink() = default;

GameService::Reply HttpServiceLink::Send(const std::string& method, const std::string& path,
                                         const std::string& authorization, const std::string& body) {
  httplib::Headers headers;
  if (!authorization.empty()) headers.emplace("Authorization", authorization);
  httplib::Result result = [&] {
    if (method == "GET") return client->Get(path.c_str(), headers);
    if (method == "PUT") return client->Put(path.c_str(), headers, body, "application/json");
    return client->Post(path.c_str(), headers, body, "application/json");
  }();
  // Only a missing response counts as failure; a 404 or 500 is an answer and keeps its own status
  // and body.
  if (!result) return Failed(0, "the service cannot be reached: " + httplib::to_string(result.error()));
  return {result->status, result->body};
}

GameService::Reply HttpServiceLink::LocalSignIn() {
  return Failed(401, "this service needs an account: start the game with --account NAME");
}

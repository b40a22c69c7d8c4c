#include "services/GameServiceHttp.h"

#include <arpa/inet.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "services/GameService.h"

GameServiceHttp::GameServiceHttp(GameService& answering) : service(answering) {}

GameServiceHttp::~GameServiceHttp() { Stop(); }

bool GameServiceHttp::IsLoopback(const std::string& address) {
  if (address == "localhost" || address == "::1") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, address.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  return false;
}

std::string GameServiceHttp::Bind(const std::string& address, int wanted, const Tls& tls) {
  bool secure = !tls.certificateFile.empty() || !tls.keyFile.empty();
  if (!secure && !IsLoopback(address))
    return "serving " + address + " needs --cert and --key: only loopback addresses are served without TLS";
  if (secure) {
    auto ssl = std::make_unique<httplib::SSLServer>(tls.certificateFile.c_str(), tls.keyFile.c_str());
    if (!ssl->is_valid()) return "cannot use the certificate " + tls.certificateFile + " with the key " + tls.keyFile;
    server = std::move(ssl);
  } else {
    server = std::make_unique<httplib::Server>();
  }
  Route();
  if (wanted == 0) {
    port = server->bind_to_any_port(address);
    if (port <= 0) return "cannot listen on " + address;
  } else {
    if (!server->bind_to_port(address, wanted))
      return "cannot listen on " + address + " port " + std::to_string(wanted);
    port = wanted;
  }
  return {};
}

void GameServiceHttp::Route() {
  server->set_payload_max_length(kMaxBodyBytes);
  // A connection holds a worker while it is kept open: many workers, and connections that are let
  // go soon, so that many players are answered side by side.
  server->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  server->set_keep_alive_max_count(100);
  server->set_keep_alive_timeout(2);
  // Headers and body leave in separate writes: each would wait for a delayed ack.
  server->set_tcp_nodelay(true);
  server->set_read_timeout(10, 0);
  server->set_write_timeout(10, 0);
  auto answer = [this](const httplib::Request& request, httplib::Response& response) {
    auto reply =
        service.Handle(request.method, request.target, request.get_header_value("Authorization"), request.body);
    response.status = reply.status;
    response.set_content(reply.body, "application/json");
  };
  server->Get(".*", answer);
  server->Post(".*", answer);
  server->Put(".*", answer);
  // What the library answers itself (a body too long, a request it cannot read) says so in JSON too.
  server->set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return;
    std::string message = response.status == 413
                              ? "the request body is longer than 524288 bytes"
                              : "the request was refused (HTTP " + std::to_string(response.status) + ")";
    response.set_content(nlohmann::json{{"error", message}}.dump(), "application/json");
  });
}

void GameServiceHttp::Serve() {
  if (server) server->listen_after_bind();
}

void GameServiceHttp::Stop() {
  if (server) server->stop();
}

// brickvolley-services: the game service (accounts, leaderboards, achievements, saved games) for
// several computers to share.
//
//   brickvolley-services [--address A] [--port N] [--database PATH] [--cert PEM --key PEM]
//
// It serves 127.0.0.1 unless told otherwise; any other address needs a certificate and its key.
// With --port 0 it picks a free port. It prints "listening on ADDRESS:PORT" once it is ready.

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "services/GameService.h"
#include "services/GameServiceHttp.h"
#include "services/SqliteServiceStore.h"

namespace {

// Waits for SIGINT or SIGTERM on its own thread and stops the server.
void StopOnSignal(GameServiceHttp& http) {
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGINT);
  sigaddset(&stopping, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
  std::thread([&http, stopping] {
    int signal = 0;
    sigwait(&stopping, &signal);
    http.Stop();
  }).detach();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Brick Volley's game service: accounts, leaderboards, achievements and saved games"};
  std::string address = "127.0.0.1";
  int port = 7390;
  std::string database = "brickvolley-services.db";
  GameServiceHttp::Tls tls;
  app.add_option("--address", address, "address to listen on (not a loopback one needs --cert and --key)");
  app.add_option("--port", port, "port to listen on; 0 picks a free one")->check(CLI::Range(0, 65535));
  app.add_option("--database", database, "SQLite file to keep everything in");
  auto* cert = app.add_option("--cert", tls.certificateFile, "TLS certificate (PEM)");
  app.add_option("--key", tls.keyFile, "TLS private key (PEM)")->needs(cert);
  cert->needs("--key");
  CLI11_PARSE(app, argc, argv);
  try {
    SqliteServiceStore store(database);
    GameService service(store, {});
    GameServiceHttp http(service);
    StopOnSignal(http);
    if (auto error = http.Bind(address, port, tls); !error.empty()) {
      std::fprintf(stderr, "brickvolley-services: %s\n", error.c_str());
      return 1;
    }
    std::printf("listening on %s:%d\n", address.c_str(), http.Port());
    std::fflush(stdout);
    http.Serve();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brickvolley-services: %s\n", e.what());
    return 1;
  }
  return 0;
}

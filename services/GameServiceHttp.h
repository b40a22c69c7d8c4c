#pragma once
#include <memory>
#include <string>

class GameService;
namespace httplib {
class Server;
}

// The game service over HTTP/JSON: every request goes to GameService as it came. Bodies longer than
// a saved game can be are refused before they are read whole. A loopback address is served in plain
// HTTP; any other address only with a certificate and its key (TLS).
class GameServiceHttp {
 public:
  struct Tls {
    std::string certificateFile;  // PEM
    std::string keyFile;          // PEM
  };

  static constexpr size_t kMaxBodyBytes = 512 * 1024;
  static constexpr size_t kWorkers = 64;

  explicit GameServiceHttp(GameService& service);
  ~GameServiceHttp();
  GameServiceHttp(const GameServiceHttp&) = delete;
  GameServiceHttp& operator=(const GameServiceHttp&) = delete;

  // True for 127.0.0.0/8, ::1 and "localhost".
  static bool IsLoopback(const std::string& address);

  // Binds `address`:`port` (0: a free port); an empty `tls` serves plain HTTP. Returns the reason
  // when it cannot, or an empty text.
  std::string Bind(const std::string& address, int port, const Tls& tls);
  // The bound port.
  int Port() const { return port; }
  // Answers requests until Stop (from another thread or a signal's watcher).
  void Serve();
  void Stop();

 private:
  void Route();

  GameService& service;
  std::unique_ptr<httplib::Server> server;
  int port = 0;
};

// Fuzz target: the game service's request bodies. The input's first byte picks the request, the rest
// is its body; every answer is a JSON object with a status the service gives, and an error status
// carries a message.
#include <sodium.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "services/GameService.h"
#include "services/SqliteServiceStore.h"

namespace {

// A signed-in game service over a database in its own temporary folder, so requests get past
// sign-in and reach the code behind it.
struct Service {
  Service() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bv-fuzz-service-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so the folder is read from pattern
    // afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    store = std::make_unique<SqliteServiceStore>((folder / "s.db").string());
    // The lowest hashing costs keep sign-up and sign-in quick enough to run over and over.
    service = std::make_unique<GameService>(*store, GameService::Settings{.sessionSeconds = 3600,
                                                                          .hashOps = crypto_pwhash_OPSLIMIT_MIN,
                                                                          .hashMemory = crypto_pwhash_MEMLIMIT_MIN,
                                                                          .now = {}});
    // The account has to exist before the sign-in below can yield a token.
    auto in = service->Handle("POST", "/v1/signup", "", R"({"name":"fuzz","password":"fuzz fuzz"})");
    auto session = service->Handle("POST", "/v1/signin", "", R"({"name":"fuzz","password":"fuzz fuzz"})");
    token = "Bearer " + nlohmann::json::parse(session.body)["token"].get<std::string>();
    (void)in;
  }
  ~Service() {
    // The service goes before the store it was built on, and the store closes its database before
    // the folder is deleted.
    service.reset();
    store.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
  std::unique_ptr<SqliteServiceStore> store;
  std::unique_ptr<GameService> service;
  std::string token;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first input and shared by later ones, so data stored by one input is still there
  // for the next.
  static Service s;
  if (size == 0) return 0;
  static const char* const routes[][2] = {{"POST", "/v1/signup"},         {"POST", "/v1/signin"},
                                          {"POST", "/v1/leaderboards/1"}, {"PUT", "/v1/slots/1_DATA"},
                                          {"POST", "/v1/achievements/2"}, {"GET", "/v1/leaderboards/0?top=7"}};
  // The remainder keeps any byte in range: with six routes, 8 picks index 2, the score submission.
  const auto& route = routes[data[0] % (sizeof routes / sizeof routes[0])];
  // A one-byte input gives an empty body.
  std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  auto reply = s.service->Handle(route[0], route[1], s.token, body);
  // With exceptions off, bad JSON comes back as a discarded value, which the next check catches.
  auto answer = nlohmann::json::parse(reply.body, nullptr, false);
  if (answer.is_discarded() || !answer.is_object()) std::abort();
  // contains comes first because indexing a missing key would insert a null.
  if (reply.status >= 400 && (!answer.contains("error") || !answer["error"].is_string())) std::abort();
  if (reply.status < 200 || reply.status >= 600) std::abort();
  return 0;
}

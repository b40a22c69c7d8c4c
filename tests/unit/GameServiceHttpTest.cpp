/*
 * Checks the game service through its HTTP front: a full sign-up, sign-in and save, the refusal of
 * oversized bodies, and the rule that plain HTTP is served on loopback only. The fixture runs the
 * server on a thread inside the test process, so the memory measured is that of client and server
 * together. The last test starts the built program instead, because its refusals show as an exit
 * code and an error text.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <sodium.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "services/GameService.h"
#include "services/GameServiceHttp.h"
#include "services/SqliteServiceStore.h"
#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/TempDir.h"

using json = nlohmann::json;

namespace {

// Kilobytes the process holds in memory now.
long ResidentKb() {
  // Linux lists the figure as "VmRSS:", blanks, a number and "kB"; stol skips the blanks and stops
  // at the unit. -1 means no such line was found.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// The service over HTTP on a free loopback port, answering on its own thread.
class GameServiceHttpTest : public ::testing::Test {
 protected:
  GameServiceHttpTest()
      : store(dir.File("services.db")),
        service(store, {.hashOps = crypto_pwhash_OPSLIMIT_MIN, .hashMemory = crypto_pwhash_MEMLIMIT_MIN, .now = {}}),
        http(service) {
    std::string error = http.Bind("127.0.0.1", 0, {});
    EXPECT_EQ(error, "");
    serving = std::thread([this] { http.Serve(); });
  }
  ~GameServiceHttpTest() override {
    http.Stop();
    serving.join();
  }
  httplib::Client Client() {
    httplib::Client client("127.0.0.1", http.Port());
    // A service that hangs fails the test after ten seconds instead of stalling it.
    client.set_read_timeout(10, 0);
    return client;
  }

  TempDir dir;
  SqliteServiceStore store;
  GameService service;
  GameServiceHttp http;
  std::thread serving;
};

TEST_F(GameServiceHttpTest, SignsInAndSavesOverHttp) {
  auto client = Client();
  json account{{"name", "ana"}, {"password", "correct horse"}};
  ASSERT_EQ(client.Post("/v1/signup", account.dump(), "application/json")->status, 201);
  auto in = client.Post("/v1/signin", account.dump(), "application/json");
  ASSERT_EQ(in->status, 200);
  std::string token = json::parse(in->body)["token"];
  httplib::Headers signedIn{{"Authorization", "Bearer " + token}};
  // The document travels as text inside the JSON, so it must come back character for character.
  // Version 0 says the writer has seen no earlier save.
  json save{{"data", R"({"coin":5})"}, {"playedTime", 1000}, {"description", "Saved"}, {"version", 0}};
  auto put = client.Put("/v1/slots/1_DATA", signedIn, save.dump(), "application/json");
  ASSERT_EQ(put->status, 200) << put->body;
  auto get = client.Get("/v1/slots/1_DATA", signedIn);
  EXPECT_EQ(json::parse(get->body)["data"], R"({"coin":5})");
  auto top = client.Get("/v1/leaderboards/1?top=5", signedIn);
  EXPECT_EQ(top->status, 200);
  EXPECT_EQ(top->get_header_value("Content-Type"), "application/json");
  EXPECT_EQ(client.Get("/v1/slots/1_DATA")->status, 401);
}

TEST_F(GameServiceHttpTest, RefusesATenMegabyteBodyWithoutGrowing) {
  auto client = Client();
  const std::string huge(10 * 1024 * 1024, '{');
  // Taken once the 10 MB string exists, so that the string is not counted as growth.
  long before = ResidentKb();
  for (int i = 0; i < 3; ++i) {
    auto reply = client.Post("/v1/signup", huge, "application/json");
    // The result is empty when the connection broke, and reading its status would then be invalid.
    ASSERT_TRUE(reply) << "the service answers rather than dropping the connection";
    EXPECT_EQ(reply->status, 413);
    EXPECT_NE(json::parse(reply->body)["error"].get<std::string>().find("longer than"), std::string::npos);
  }
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer keeps freed memory resident in its quarantine (the client's copies of the
  // bodies among it), so the process's size says nothing here; the plain build measures it.
  (void)before;
#else
  // The limit of 4 MB is below the size of a single body, so not even one of the three may stay in
  // memory.
  EXPECT_LT(ResidentKb() - before, 4 * 1024) << "kilobytes grown while refusing 30 MB";
#endif
  EXPECT_EQ(client.Post("/v1/signup", "not json", "application/json")->status, 400) << "and it still serves";
}

TEST(GameServiceHttp, ServesOnlyLoopbackWithoutACertificate) {
  for (const char* address : {"127.0.0.1", "127.8.9.10", "::1", "localhost"})
    EXPECT_TRUE(GameServiceHttp::IsLoopback(address)) << address;
  for (const char* address : {"0.0.0.0", "10.0.0.1", "128.0.0.1", "::", "example.org", ""})
    EXPECT_FALSE(GameServiceHttp::IsLoopback(address)) << address;

  TempDir dir;
  auto refused = RunChild(BuiltProgram("brickvolley-services"),
                          {"--address", "0.0.0.0", "--port", "0", "--database", dir.File("s.db")});
  // An exit code means the program gave up by itself instead of going on to serve.
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("needs --cert and --key"), std::string::npos) << refused.err;
  // No address is given here; the certificate files do not exist, and that alone has to stop the
  // start.
  auto badCertificate = RunChild(
      BuiltProgram("brickvolley-services"),
      {"--port", "0", "--database", dir.File("s.db"), "--cert", dir.File("none.pem"), "--key", dir.File("none.key")});
  EXPECT_EQ(badCertificate.exitCode, 1);
  EXPECT_NE(badCertificate.err.find("cannot use the certificate"), std::string::npos) << badCertificate.err;
}

}  // namespace

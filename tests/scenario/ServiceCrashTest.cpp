/*
 * Runs the service program as a child process and kills it with SIGKILL in the middle of a stream
 * of slot writes, round after round on one database file and one port. Each round starts the
 * program again, signs in and reads the slot back before writing more. The numbers of the last
 * answered and last sent write carry over between rounds and decide which slot contents are
 * acceptable.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/TempDir.h"

using json = nlohmann::json;

namespace {

// The port stays zero in the bind, which asks the kernel to pick one; getsockname then reads the
// choice back in network byte order.
int FreeLoopbackPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// The service program on `port`, killed with SIGKILL when the object goes (or before, by Kill).
class ServiceProgram {
 public:
  ServiceProgram(int port, const std::string& database) {
    std::string program = BuiltProgram("brickvolley-services").string();
    std::string portText = std::to_string(port);
    pid = fork();
    if (pid == 0) {
      int devNull = open("/dev/null", O_WRONLY);
      dup2(devNull, 1);
      dup2(devNull, 2);
      execl(program.c_str(), program.c_str(), "--port", portText.c_str(), "--database", database.c_str(), nullptr);
      // Reached only when execl fails; _exit ends the child without running the test program's
      // exit handlers or flushing its copied buffers.
      _exit(127);
    }
  }
  ~ServiceProgram() { Kill(); }
  // Reaps the child and sets pid to -1, so the destructor's later call does nothing. The guard
  // matters: kill with 0 or -1 would signal many processes.
  void Kill() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
  pid_t pid = -1;
};

// A document that tells whether it is whole: its number, padding, and a check of both.
std::string Document(int number) {
  // Lengths run from 2000 to 4999: number 100 gives 2000 + 3700 % 3000 = 2700 letters 'w'.
  std::string padding(2000 + number * 37 % 3000, static_cast<char>('a' + number % 26));
  return json{{"number", number}, {"padding", padding}, {"check", number * 7919 + static_cast<int>(padding.size())}}
      .dump();
}
// Gives -1 for anything torn: bad JSON yields a non-object instead of throwing, and a missing key
// reads as null. Written numbers are never negative, so -1 matches none.
int WholeNumber(const std::string& text) {
  json doc = json::parse(text, nullptr, false);
  if (!doc.is_object() || !doc["number"].is_number_integer() || !doc["padding"].is_string()) return -1;
  int number = doc["number"];
  bool whole = doc["check"] == number * 7919 + static_cast<int>(doc["padding"].get<std::string>().size());
  return whole ? number : -1;
}

TEST(ServiceProgram, KilledMidWriteFiftyTimesKeepsEverySlotOldOrNew) {
  TempDir dir;
  const std::string database = dir.File("services.db");
  const int port = FreeLoopbackPort();
  const json account{{"name", "ana"}, {"password", "correct horse"}};
  int acknowledged = 0;  // the last write the service answered
  int attempted = 0;     // the last write sent
  int64_t version = 0;
  for (int round = 0; round < 50; ++round) {
    ServiceProgram service(port, database);
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(0, 200000);
    client.set_read_timeout(2, 0);
    auto signIn = [&] { return client.Post("/v1/signin", account.dump(), "application/json"); };
    httplib::Result in = signIn();
    for (int tries = 0; tries < 100 && !in; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      in = signIn();
    }
    ASSERT_TRUE(in) << "the service did not start, round " << round;
    if (in->status == 401) {
      ASSERT_EQ(client.Post("/v1/signup", account.dump(), "application/json")->status, 201);
      in = signIn();
    }
    ASSERT_EQ(in->status, 200);
    httplib::Headers session{{"Authorization", "Bearer " + json::parse(in->body)["token"].get<std::string>()}};

    // What survived the last kill is the last answered write or the one in flight, whole.
    auto read = client.Get("/v1/slots/1_DATA", session);
    ASSERT_TRUE(read);
    if (round > 0) {
      ASSERT_EQ(read->status, 200);
      json slot = json::parse(read->body);
      int number = WholeNumber(slot["data"]);
      EXPECT_TRUE(number == acknowledged || number == attempted)
          << "round " << round << ": slot holds " << number << ", answered " << acknowledged << ", sent " << attempted;
      // The write in flight may have been stored unanswered, so version and numbering restart from
      // what the slot holds.
      version = slot["version"];
      acknowledged = attempted = number;
    }
    // Writes as fast as it can while the service is killed at a moment of the round's own.
    std::thread killer([&service, round] {
      // Delays run from 15 to 54 ms; round 6 waits 15 + 42 % 40 = 17.
      std::this_thread::sleep_for(std::chrono::milliseconds(15 + round * 7 % 40));
      service.Kill();
    });
    while (true) {
      int next = attempted + 1;
      json save{{"data", Document(next)}, {"playedTime", next}, {"description", "crash"}, {"version", version}};
      // Set before sending, so a write cut off by the kill still counts as sent.
      attempted = next;
      auto written = client.Put("/v1/slots/1_DATA", session, save.dump(), "application/json");
      if (!written || written->status != 200) break;
      acknowledged = next;
      version = json::parse(written->body)["version"];
    }
    // The thread refers to service, so it must finish before service is destroyed.
    killer.join();
  }
  // Unanswered writes alone could raise the number by one a round, to 49 at most.
  EXPECT_GT(acknowledged, 50) << "writes were made between the kills";
}

}  // namespace

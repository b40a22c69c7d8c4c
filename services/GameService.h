#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <semaphore>
#include <string>
#include <string_view>

#include "services/GameServiceStore.h"

// The game service: accounts, the four leaderboards, the four achievements and saved-game slots,
// answering requests in JSON. It knows no transport: the service program puts it behind HTTP, and
// the game runs it in-process when no service is configured. Every request but sign-up and sign-in
// carries a session token, and a token reaches only its own player's scores, achievements and slots.
// Safe to call from several threads at once.
//
//   POST /v1/signup                {"name","password"}            201 {"player","name"}
//   POST /v1/signin                {"name","password"}            200 {"token","player","name","expires"}
//   POST /v1/signout                                              200 {}
//   POST /v1/leaderboards/N        {"score"}                      200 {"best"}
//   GET  /v1/leaderboards/N        (?top=20)                      200 {"top":[{"rank","name","score"}],"me"}
//   POST /v1/achievements/N                                       200 {}
//   GET  /v1/achievements                                         200 {"unlocked":[4 booleans]}
//   GET  /v1/slots/NAME                                           200 {"data","playedTime","description","version"}
//   PUT  /v1/slots/NAME            {"data","playedTime","description","version"}
//                                  200 the slot as stored; 409 the stored slot, which played longer
// Errors answer {"error": message} with a 4xx status.
class GameService {
 public:
  struct Reply {
    int status = 200;
    std::string body;  // JSON
  };
  struct Settings {
    int64_t sessionSeconds = 30 * 24 * 3600;
    // Argon2id's cost of one password hash; tests lower it.
    unsigned long long hashOps = 0;  // 0: libsodium's interactive level
    size_t hashMemory = 0;           // 0: libsodium's interactive level
    // Seconds since the epoch; tests move it.
    std::function<int64_t()> now;
  };

  static constexpr int kLeaderboards = 4;
  static constexpr int kAchievements = 4;
  static constexpr size_t kMaxSlotBytes = 64 * 1024;
  static constexpr int kMaxTop = 100;

  GameService(GameServiceStore& store, Settings settings);

  // Answers one request. `authorization` is the request's "Authorization" header ("Bearer TOKEN").
  Reply Handle(std::string_view method, std::string_view path, std::string_view authorization, std::string_view body);
  // For the game's own in-process service only, never over a network: signs in the device's one
  // player, `name`, made on first use with a password nobody knows. Answers as sign-in does.
  Reply LocalSignIn(const std::string& name);

 private:
  Reply SignUp(std::string_view body);
  Reply SignIn(std::string_view body);
  Reply SignOut(std::string_view authorization);
  Reply ReportScore(int64_t player, int board, std::string_view body);
  Reply Leaderboard(int64_t player, int board, std::string_view query);
  Reply Achievements(int64_t player);
  Reply ReadSlot(int64_t player, const std::string& name);
  Reply WriteSlot(int64_t player, const std::string& name, std::string_view body);
  Reply OpenSession(const GameServiceStore::Player& player);
  std::string HashPassword(const std::string& password);
  bool VerifyPassword(const std::string& hash, const std::string& password);
  static std::string TokenHash(std::string_view token);

  GameServiceStore& store;
  Settings settings;
  // Checked for a name nobody has, so both answers take as long; made at the first such sign-in.
  std::string absentPlayerHash;
  std::once_flag absentPlayerMade;
  // Each Argon2id hash takes its memory (64 MB at the interactive level); a few at a time.
  std::counting_semaphore<4> hashing{4};
};

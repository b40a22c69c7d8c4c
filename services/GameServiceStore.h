#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Where the game service keeps everything it knows: players, their sessions, leaderboard scores,
// achievements and saved games. The service holds nothing of its own beyond this, so several
// service programs may share one store. Every call is safe from several threads at once.
class GameServiceStore {
 public:
  struct Player {
    int64_t id = 0;
    std::string name;
    std::string passwordHash;  // libsodium's Argon2id text, never the password
  };
  struct Score {
    std::string name;
    int64_t score = 0;
    int64_t rank = 0;  // 1 for the best
  };
  struct Slot {
    std::string data;
    int64_t playedTimeMs = 0;  // the player's accumulated play time when it was saved
    std::string description;
    int64_t version = 0;  // 0: never written; each write raises it by one
  };
  struct SlotWrite {
    bool written = false;  // false: the stored slot played longer and stays
    Slot stored;           // what the slot holds afterwards
  };

  virtual ~GameServiceStore() = default;

  // A new player; nothing when the name is taken.
  virtual std::optional<int64_t> AddPlayer(const std::string& name, const std::string& passwordHash) = 0;
  virtual std::optional<Player> FindPlayer(const std::string& name) = 0;

  // Sessions are kept by the hash of their token; `expires` and `now` are seconds since the epoch.
  virtual void AddSession(const std::string& tokenHash, int64_t player, int64_t expires) = 0;
  virtual std::optional<int64_t> SessionPlayer(const std::string& tokenHash, int64_t now) = 0;
  virtual void RemoveSession(const std::string& tokenHash) = 0;
  virtual void RemoveExpiredSessions(int64_t now) = 0;

  // Keeps the higher of `score` and the player's best on `board`; returns the best.
  virtual int64_t SubmitScore(int64_t player, int board, int64_t score) = 0;
  virtual std::vector<Score> TopScores(int board, int count) = 0;
  virtual std::optional<Score> PlayerScore(int64_t player, int board) = 0;

  virtual void UnlockAchievement(int64_t player, int index) = 0;
  virtual std::vector<int> Achievements(int64_t player) = 0;

  virtual std::optional<Slot> ReadSlot(int64_t player, const std::string& name) = 0;
  // In one transaction: `incoming` replaces the stored slot when the writer saw the stored version
  // (`seenVersion`), or, when another write came in between, when `incoming` has played longer.
  virtual SlotWrite WriteSlot(int64_t player, const std::string& name, const Slot& incoming, int64_t seenVersion) = 0;
};

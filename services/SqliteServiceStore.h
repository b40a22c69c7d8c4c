#pragma once
#include <mutex>
#include <string>

#include "services/GameServiceStore.h"

struct sqlite3;

// The game service's store in one SQLite file (write-ahead log): what the embedded service and a
// single service program use. One connection, its calls taken in turn.
class SqliteServiceStore : public GameServiceStore {
 public:
  // Opens or creates the database at `path`; throws std::runtime_error with the reason when it cannot.
  explicit SqliteServiceStore(const std::string& path);
  ~SqliteServiceStore() override;
  SqliteServiceStore(const SqliteServiceStore&) = delete;
  SqliteServiceStore& operator=(const SqliteServiceStore&) = delete;

  std::optional<int64_t> AddPlayer(const std::string& name, const std::string& passwordHash) override;
  std::optional<Player> FindPlayer(const std::string& name) override;
  void AddSession(const std::string& tokenHash, int64_t player, int64_t expires) override;
  std::optional<int64_t> SessionPlayer(const std::string& tokenHash, int64_t now) override;
  void RemoveSession(const std::string& tokenHash) override;
  void RemoveExpiredSessions(int64_t now) override;
  int64_t SubmitScore(int64_t player, int board, int64_t score) override;
  std::vector<Score> TopScores(int board, int count) override;
  std::optional<Score> PlayerScore(int64_t player, int board) override;
  void UnlockAchievement(int64_t player, int index) override;
  std::vector<int> Achievements(int64_t player) override;
  std::optional<Slot> ReadSlot(int64_t player, const std::string& name) override;
  SlotWrite WriteSlot(int64_t player, const std::string& name, const Slot& incoming, int64_t seenVersion) override;

 private:
  void Execute(const char* sql);

  std::mutex lock;
  sqlite3* db = nullptr;
};

/*
 * Keeps players, sessions, scores, achievements and save slots in SQLite over one connection. The
 * public calls take the mutex first, then prepare a statement, bind its values left to right, step
 * it and copy the columns out before it is finalised. That mutex is what keeps threads apart,
 * because the connection is opened without SQLite's own locking. Database errors leave as
 * std::runtime_error, while a broken constraint only sets a flag on the statement. WriteSlot alone
 * wraps its statements in an explicit transaction.
 */
#include "services/SqliteServiceStore.h"

#include <sqlite3.h>

#include <stdexcept>
#include <utility>

namespace {

// One prepared statement with its parameters bound in order; finalised when it goes.
class ServiceStatement {
 public:
  ServiceStatement(sqlite3* db, const char* sql) : db_(db) {
    // On failure SQLite leaves stmt_ null, so nothing leaks although the destructor won't run.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) Fail();
  }
  ~ServiceStatement() { sqlite3_finalize(stmt_); }
  ServiceStatement(const ServiceStatement&) = delete;
  ServiceStatement& operator=(const ServiceStatement&) = delete;

  ServiceStatement& Bind(int64_t value) {
    // Parameters count from 1, hence the increment first: Bind(a).Bind(b) fills the first and
    // second question marks.
    if (sqlite3_bind_int64(stmt_, ++bound_, value) != SQLITE_OK) Fail();
    return *this;
  }
  ServiceStatement& Bind(const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string need not outlive the call. An
    // empty string is stored as empty text, not NULL, and so passes the NOT NULL columns.
    if (sqlite3_bind_text(stmt_, ++bound_, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
      Fail();
    return *this;
  }
  // True while there is a row; false when done. A constraint that refuses the write reads as done
  // with `refused` set.
  bool Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Matches because extended result codes are left off; with them on, a duplicate name would
    // come back as SQLITE_CONSTRAINT_UNIQUE and be thrown instead.
    if (rc == SQLITE_CONSTRAINT) {
      refused = true;
      return false;
    }
    Fail();
    return false;
  }
  // Columns count from 0, unlike parameters, and hold values only after Step returned true.
  int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  std::string Text(int column) const {
    // The text is fetched before its byte count, since fetching may convert the value and change
    // its length. NULL reads as an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
  }
  bool refused = false;

 private:
  // The message belongs to the connection's latest call, so this must run before any other call on
  // db_.
  [[noreturn]] void Fail() const {
    throw std::runtime_error(std::string("game service database: ") + sqlite3_errmsg(db_));
  }
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  int bound_ = 0;
};

}  // namespace

SqliteServiceStore::SqliteServiceStore(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    // A failed open can still hand back a handle, which carries the reason and has to be closed;
    // the text is copied before that.
    std::string reason = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw std::runtime_error("cannot open the game service database " + path + ": " + reason);
  }
  // Waits up to 5000 ms for another connection's lock before the call fails as busy.
  sqlite3_busy_timeout(db, 5000);
  try {
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
    // SQLite keeps this setting per connection, so it is needed on every open for the REFERENCES
    // clauses to be enforced.
    Execute("PRAGMA foreign_keys=ON");
    // IF NOT EXISTS leaves the tables of an existing file as they are, so editing a column here
    // does not change databases already created.
    Execute(
        "CREATE TABLE IF NOT EXISTS players (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, password_hash TEXT NOT "
        "NULL);"
        "CREATE TABLE IF NOT EXISTS sessions (token_hash TEXT PRIMARY KEY, player INTEGER NOT NULL REFERENCES "
        "players(id), expires INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS scores (player INTEGER NOT NULL REFERENCES players(id), board INTEGER NOT NULL, "
        "score INTEGER NOT NULL, PRIMARY KEY (player, board));"
        "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (board, score DESC, player);"
        "CREATE TABLE IF NOT EXISTS achievements (player INTEGER NOT NULL REFERENCES players(id), idx INTEGER NOT "
        "NULL, PRIMARY KEY (player, idx));"
        "CREATE TABLE IF NOT EXISTS slots (player INTEGER NOT NULL REFERENCES players(id), name TEXT NOT NULL, data "
        "TEXT NOT NULL, played_ms INTEGER NOT NULL, description TEXT NOT NULL, version INTEGER NOT NULL, PRIMARY KEY "
        "(player, name));");
  } catch (...) {
    // The destructor does not run when a constructor throws, so the handle is closed here.
    sqlite3_close(db);
    throw;
  }
}

// Statements never outlive the call that made them, so none is left to make the close fail.
SqliteServiceStore::~SqliteServiceStore() { sqlite3_close(db); }

// Takes no lock itself: WriteSlot calls it while holding the mutex, which is not recursive.
void SqliteServiceStore::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string reason = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error("game service database: " + reason);
  }
}

std::optional<int64_t> SqliteServiceStore::AddPlayer(const std::string& name, const std::string& passwordHash) {
  std::lock_guard hold(lock);
  ServiceStatement add(db, "INSERT INTO players (name, password_hash) VALUES (?, ?)");
  add.Bind(name).Bind(passwordHash).Step();
  // A taken name breaks the UNIQUE rule and gives nullopt.
  if (add.refused) return std::nullopt;
  // The id column is the table's rowid, and the held lock keeps another insert from changing this
  // value first.
  return sqlite3_last_insert_rowid(db);
}

std::optional<GameServiceStore::Player> SqliteServiceStore::FindPlayer(const std::string& name) {
  std::lock_guard hold(lock);
  ServiceStatement find(db, "SELECT id, name, password_hash FROM players WHERE name = ?");
  if (!find.Bind(name).Step()) return std::nullopt;
  return Player{find.Int(0), find.Text(1), find.Text(2)};
}

void SqliteServiceStore::AddSession(const std::string& tokenHash, int64_t player, int64_t expires) {
  std::lock_guard hold(lock);
  ServiceStatement(db, "INSERT INTO sessions (token_hash, player, expires) VALUES (?, ?, ?)")
      .Bind(tokenHash)
      .Bind(player)
      .Bind(expires)
      .Step();
}

std::optional<int64_t> SqliteServiceStore::SessionPlayer(const std::string& tokenHash, int64_t now) {
  std::lock_guard hold(lock);
  // A session ends at its expiry instant: with expires 100, now 99 finds it and now 100 does not.
  // RemoveExpiredSessions uses the exact complement.
  ServiceStatement find(db, "SELECT player FROM sessions WHERE token_hash = ? AND expires > ?");
  if (!find.Bind(tokenHash).Bind(now).Step()) return std::nullopt;
  return find.Int(0);
}

void SqliteServiceStore::RemoveSession(const std::string& tokenHash) {
  std::lock_guard hold(lock);
  ServiceStatement(db, "DELETE FROM sessions WHERE token_hash = ?").Bind(tokenHash).Step();
}

void SqliteServiceStore::RemoveExpiredSessions(int64_t now) {
  std::lock_guard hold(lock);
  ServiceStatement(db, "DELETE FROM sessions WHERE expires <= ?").Bind(now).Step();
}

// Keeps the player's best per board and returns it: with 50 stored, submitting 30 returns 50 and
// submitting 70 returns 70.
int64_t SqliteServiceStore::SubmitScore(int64_t player, int board, int64_t score) {
  std::lock_guard hold(lock);
  ServiceStatement(db,
                   "INSERT INTO scores (player, board, score) VALUES (?, ?, ?) ON CONFLICT (player, board) DO UPDATE "
                   "SET score = MAX(score, excluded.score)")
      .Bind(player)
      .Bind(board)
      .Bind(score)
      .Step();
  ServiceStatement best(db, "SELECT score FROM scores WHERE player = ? AND board = ?");
  best.Bind(player).Bind(board).Step();
  return best.Int(0);
}

std::vector<GameServiceStore::Score> SqliteServiceStore::TopScores(int board, int count) {
  std::lock_guard hold(lock);
  ServiceStatement top(db,
                       "SELECT p.name, s.score FROM scores s JOIN players p ON p.id = s.player WHERE s.board = ? "
                       "ORDER BY s.score DESC, s.player LIMIT ?");
  // SQLite takes a negative LIMIT as no limit.
  top.Bind(board).Bind(count);
  std::vector<Score> rows;
  while (top.Step()) {
    // Equal scores share the rank of the first of them.
    int64_t score = top.Int(1);
    // Scores 90, 80, 80, 70 get ranks 1, 2, 2, 4: a new score takes its row position, so ties
    // leave a gap.
    int64_t rank =
        !rows.empty() && rows.back().score == score ? rows.back().rank : static_cast<int64_t>(rows.size()) + 1;
    rows.push_back({top.Text(0), score, rank});
  }
  return rows;
}

std::optional<GameServiceStore::Score> SqliteServiceStore::PlayerScore(int64_t player, int board) {
  std::lock_guard hold(lock);
  // Rank is one more than the number of strictly higher scores on the board, which agrees with
  // TopScores on ties.
  ServiceStatement mine(
      db,
      "SELECT p.name, s.score, (SELECT COUNT(*) FROM scores o WHERE o.board = s.board AND o.score > "
      "s.score) + 1 FROM scores s JOIN players p ON p.id = s.player WHERE s.player = ? AND s.board = ?");
  if (!mine.Bind(player).Bind(board).Step()) return std::nullopt;
  return Score{mine.Text(0), mine.Int(1), mine.Int(2)};
}

void SqliteServiceStore::UnlockAchievement(int64_t player, int index) {
  std::lock_guard hold(lock);
  // OR IGNORE makes a repeated unlock leave the existing row alone.
  ServiceStatement(db, "INSERT OR IGNORE INTO achievements (player, idx) VALUES (?, ?)")
      .Bind(player)
      .Bind(index)
      .Step();
}

std::vector<int> SqliteServiceStore::Achievements(int64_t player) {
  std::lock_guard hold(lock);
  ServiceStatement list(db, "SELECT idx FROM achievements WHERE player = ? ORDER BY idx");
  list.Bind(player);
  std::vector<int> unlocked;
  while (list.Step()) unlocked.push_back(static_cast<int>(list.Int(0)));
  return unlocked;
}

std::optional<GameServiceStore::Slot> SqliteServiceStore::ReadSlot(int64_t player, const std::string& name) {
  std::lock_guard hold(lock);
  ServiceStatement read(db, "SELECT data, played_ms, description, version FROM slots WHERE player = ? AND name = ?");
  if (!read.Bind(player).Bind(name).Step()) return std::nullopt;
  return Slot{read.Text(0), read.Int(1), read.Text(2), read.Int(3)};
}

GameServiceStore::SlotWrite SqliteServiceStore::WriteSlot(int64_t player, const std::string& name, const Slot& incoming,
                                                          int64_t seenVersion) {
  std::lock_guard hold(lock);
  // Takes the write lock before reading, so no other connection can change the slot between the
  // version check and the insert.
  Execute("BEGIN IMMEDIATE");
  try {
    // Keeps Slot's default values when the player has no such slot yet.
    Slot stored;
    ServiceStatement read(db, "SELECT data, played_ms, description, version FROM slots WHERE player = ? AND name = ?");
    if (read.Bind(player).Bind(name).Step()) stored = Slot{read.Text(0), read.Int(1), read.Text(2), read.Int(3)};
    SlotWrite result;
    // With version 4 and 1000 ms stored, a writer that saw version 4 wins whatever its played
    // time; one that saw version 3 needs more than 1000 ms, and a tie loses.
    if (stored.version == seenVersion || incoming.playedTimeMs > stored.playedTimeMs) {
      result.written = true;
      result.stored = incoming;
      // The new version follows the stored one; incoming.version is ignored.
      result.stored.version = stored.version + 1;
      ServiceStatement(db,
                       "INSERT INTO slots (player, name, data, played_ms, description, version) VALUES (?, ?, ?, ?, ?, "
                       "?) ON CONFLICT (player, name) DO UPDATE SET data = excluded.data, played_ms = "
                       "excluded.played_ms, description = excluded.description, version = excluded.version")
          .Bind(player)
          .Bind(name)
          .Bind(incoming.data)
          .Bind(incoming.playedTimeMs)
          .Bind(incoming.description)
          .Bind(result.stored.version)
          .Step();
    } else {
      // A turned-down writer gets the stored slot back, with the version it would have to name
      // next time.
      result.stored = stored;
    }
    Execute("COMMIT");
    return result;
  } catch (...) {
    // Called directly because Execute could throw and replace the error being passed on.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

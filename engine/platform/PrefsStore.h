#pragma once
#include <sodium.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/core/Vec2.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The game's saved state: typed values under string keys in one SQLite file. The game touches it on
// every property access, so reads come from memory and writes only queue; Commit() (called by the
// engine at the end of each frame) writes the frame's changes in one transaction. Each record carries
// a keyed MAC (keyed BLAKE2b-256, the key derived from macKey); a record edited by hand reads as
// absent. A file that is damaged is set aside under a dated name and the records that still read and
// pass their MAC start a new file. Not thread-safe: use it from the game thread.
class PrefsStore {
 public:
  using MillisSource = std::function<int64_t()>;  // a monotonic clock in milliseconds
  // A record's value, of any of the stored types; the alternative's index is the type number stored
  // in the database.
  using Value = std::variant<int, float, bool, std::string, std::vector<int>, Vec2>;

  // What happened when the file at `path` was found damaged at opening.
  struct Recovery {
    std::string keptAs;       // the damaged file, kept beside the new one under this path
    size_t recordsRecovered;  // records that still read and passed their MAC, now in the new file
    std::string damage;       // what was wrong with the file
  };

  // Opens or creates the store at `path`, loading every record; a damaged file is recovered (see
  // LastRecovery). Throws std::runtime_error naming the file when it cannot be opened or created, or
  // when a damaged file cannot be set aside (the file is then left as it is). `millis` times the
  // pause before a failed commit is tried again.
  PrefsStore(const std::string& path, const std::string& macKey, MillisSource millis = SteadyMillis);
  // Commits what is still queued; a failure is logged, never thrown.
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Getters return `defaultValue` when the key is absent or holds another type.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  bool GetBool(const std::string& key, bool defaultValue = false) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
  std::vector<int> GetIntArray(const std::string& key) const;
  Vec2 GetVector2(const std::string& key, Vec2 defaultValue = {}) const;

  // Setters change memory at once and queue the write for the next Commit().
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetBool(const std::string& key, bool value);
  void SetString(const std::string& key, const std::string& value);
  void SetIntArray(const std::string& key, const std::vector<int>& value);
  void SetVector2(const std::string& key, Vec2 value);

  // Sets a value of whichever type it holds, as the typed setters do.
  void Set(const std::string& key, Value value);
  // Every value held, by key (what a copy of the whole saved state starts from).
  std::map<std::string, Value> Values() const;

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // A record whose value its reader cannot accept: from now on it reads as absent, and `why` is logged
  // once. The file keeps the record until the key is written again.
  void Distrust(const std::string& key, std::string_view why);

  // Writes everything queued since the last commit in one transaction. When that fails the queue is
  // kept, the reason is in SaveProblem() (logged when it changes), and commits wait before trying
  // again: 1 s, then twice as long each time, up to a minute.
  void Commit();
  // Commit() at once, whatever the wait.
  void Flush();
  // Why the last commit failed, or why the file cannot be written at all ("the file is read-only",
  // "the disk is full"…); empty while saving works.
  const std::string& SaveProblem() const { return saveProblem; }

  const std::string& Path() const { return path; }
  // Records found in the file when it was opened that passed their MAC (after a recovery: those
  // recovered).
  size_t TrustedAtOpen() const { return trustedAtOpen; }
  // The file holds records but none passed its MAC: it was written with another key.
  bool WrittenWithAnotherKey() const { return trustedAtOpen == 0 && distrustedAtOpen > 0; }
  // Set when the file was found damaged at opening and recovered.
  const std::optional<Recovery>& LastRecovery() const { return recovery; }

  // The MAC key: the environment variable `variable` when it is set and not empty, else `builtIn`.
  static std::string KeyFromSettings(const char* variable, const std::string& builtIn);
  static int64_t SteadyMillis();

 private:
  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  // Drops the key from memory and from the write queue; false when it was absent.
  bool Forget(const std::string& key);
  template <typename T>
  const T* Find(const std::string& key) const;
  Statement Prepare(const char* sql);
  void Execute(const char* sql);
  [[noreturn]] void Fail(const std::string& what);
  void Open();
  void Close();
  void CheckIntegrity();
  void Load();
  void Recover(const std::string& damage);
  std::string SetAside();
  void WriteQueued();
  using Mac = std::array<unsigned char, 32>;
  Mac ComputeMac(const std::string& key, int type, const std::string& bytes) const;
  // The value of a record read from the file, or nullopt when it fails its MAC or does not decode.
  std::optional<Value> Admit(const std::string& key, int64_t type, std::string bytes, std::string_view mac) const;

  std::string path;
  MillisSource millis;
  crypto_generichash_state keyedMacState;  // the MAC's state after absorbing the key, copied per record
  struct Entry {
    Value value;
    bool queued = false;  // in queuedWrites
  };
  std::unordered_map<std::string, Entry> values;
  // Map nodes written since the last commit (node addresses survive rehashing), and keys deleted.
  std::vector<std::pair<const std::string, Entry>*> queuedWrites;
  std::unordered_set<std::string> queuedDeletes;
  bool deleteAllQueued = false;
  std::string scratch;  // encoding buffer reused by every commit
  size_t trustedAtOpen = 0;
  size_t distrustedAtOpen = 0;
  bool fileDamaged = false;  // the last failure came from a damaged file
  std::optional<Recovery> recovery;
  std::string saveProblem;
  int64_t retryAtMillis = 0;
  int64_t retryDelayMillis = 0;
  std::unique_ptr<sqlite3, DbCloser> db;
  Statement begin, commit, rollback, upsert, remove, removeAll;
};

}  // namespace engine

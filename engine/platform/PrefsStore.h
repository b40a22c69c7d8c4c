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
#include "engine/platform/PrefsBackups.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The game's saved state: typed values under string keys in one SQLite file. The game touches it on
// every property access, so reads come from memory and writes only queue; Commit() (called by the
// engine at the end of each frame) writes the frame's changes in one transaction. Each record carries
// a keyed MAC (keyed BLAKE2b-256, the key derived from macKey); a record edited by hand reads as
// absent. Backup() keeps two rotated copies beside the file. A file that is missing, empty or damaged
// comes back from what still reads of it and of its copies (of each key, the value of the newest file
// by the trusted clock), and a record that fails its MAC comes back from the newest copy that holds it.
// The new file is written whole and flushed before the damaged one is set aside under a dated name,
// so no crash or full disk leaves nothing. A file that cannot be written at all (a read-only or full
// disk) is read and played from, with SaveProblem() saying why. Not thread-safe: use it from the game
// thread.
class PrefsStore {
 public:
  using MillisSource = std::function<int64_t()>;  // a monotonic clock in milliseconds
  // A record's value, of any of the stored types; the alternative's index is the type number stored
  // in the database.
  using Value = std::variant<int, float, bool, std::string, std::vector<int>, Vec2>;

  // What happened when the file at `path` was found missing, empty or damaged at opening.
  struct Recovery {
    std::string keptAs;           // the damaged file, kept beside the new one under this path (or empty)
    size_t recordsRecovered = 0;  // records that read and passed their MAC, now in the store
    std::string damage;           // what was wrong with the file
    size_t fromBackups = 0;       // of those, the records taken from the backups
  };
  // Where putting a restored file in place has come to (a test stops the process there).
  using StepHook = std::function<void(std::string_view step)>;

  // Opens or creates the store at `path`, loading every record; a missing, empty or damaged file is
  // restored (see LastRecovery). A file that cannot be written is read (see SaveProblem). Throws
  // std::runtime_error naming the file when there is none and none can be created. `millis` times
  // the pause before a failed commit is tried again.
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
  // Folds the write-ahead log back into the file and empties it.
  void Checkpoint();
  // Flushes and copies the store into a new newest backup (the oldest of the two goes). Skipped when
  // the store cannot be saved, or when the disk has too little room left for the store to grow
  // (a backup never takes the room a save needs); false then, or when the copy fails (logged).
  bool Backup();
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
  static void SetStepHook(StepHook hook);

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
  void Open(const std::string& file);
  void Close();
  void CheckIntegrity();
  void Load();
  // Reads the file without SQLite's writing machinery, for a store that cannot be written.
  void OpenForReading(const std::string& why);
  // Rebuilds the store from the file itself (when `keepDamaged`) and its backups.
  void Restore(const std::string& damage, bool keepDamaged);
  // Takes the records that failed their MAC from the newest backup that holds them.
  void FillFromBackups();
  // Writes what is in memory to a new file beside the store, whole and flushed; false when it cannot.
  bool WriteRestored();
  // Keeps the damaged file (and its log) under a dated name and puts the restored one in its place.
  std::string PutRestoredInPlace(bool keepDamaged);
  // Finishes putting a restored file in place when a run was stopped while doing it.
  bool FinishInterruptedRestore();
  std::string KeptName() const;
  bool AlreadyKept() const;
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
  bool fileDamaged = false;                 // the last failure came from a damaged file
  int lastFailure = 0;                      // the database's result code of the last failure
  int lastSystemError = 0;                  // and the system's error behind it
  bool backupSkipped = false;               // the last backup was skipped for lack of room (logged once)
  std::vector<std::string> distrustedKeys;  // keys whose record failed its MAC at opening
  PrefsBackups backups;
  std::optional<Recovery> recovery;
  std::string saveProblem;
  int64_t retryAtMillis = 0;
  int64_t retryDelayMillis = 0;
  std::unique_ptr<sqlite3, DbCloser> db;
  Statement begin, commit, rollback, upsert, remove, removeAll;
};

}  // namespace engine

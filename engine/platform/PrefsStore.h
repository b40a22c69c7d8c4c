#pragma once
#include <sodium.h>

#include <array>
#include <memory>
#include <string>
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
// absent. Not thread-safe: use it from the game thread.
class PrefsStore {
 public:
  // Opens or creates the store at `path`, loading every record. Throws std::runtime_error naming the
  // file when it cannot be opened or is not a store (the file is then left as it is).
  PrefsStore(const std::string& path, const std::string& macKey);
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

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes everything queued since the last commit in one transaction. On a database error the
  // queue is kept (and the error logged) so the next commit tries again.
  void Commit();

  // The MAC key: $BRICKVOLLEY_STORE_KEY when set and not empty, else the game's built-in key.
  static std::string KeyFromSettings();

 private:
  // The alternative's index is the type number stored in the database.
  using Value = std::variant<int, float, bool, std::string, std::vector<int>, Vec2>;
  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  void Set(const std::string& key, Value value);
  template <typename T>
  const T* Find(const std::string& key) const;
  Statement Prepare(const char* sql);
  void Execute(const char* sql);
  [[noreturn]] void Fail(const std::string& what) const;
  void Load();
  void WriteQueued();
  using Mac = std::array<unsigned char, 32>;
  Mac ComputeMac(const std::string& key, int type, const std::string& bytes) const;

  std::string path;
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
  std::unique_ptr<sqlite3, DbCloser> db;
  Statement begin, commit, rollback, upsert, remove, removeAll;
};

}  // namespace engine

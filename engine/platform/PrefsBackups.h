#pragma once
#include <string>
#include <vector>

#include "engine/platform/PrefsSalvage.h"

struct sqlite3;

namespace engine {

// The copies of the store kept beside it, newest first: "<store>.backup1" and "<store>.backup2". Each is
// a whole, self-contained database written with SQLite's online backup, so a store that is lost or
// damaged has a recent copy to come back from.
class PrefsBackups {
 public:
  static constexpr int kKept = 2;

  explicit PrefsBackups(std::string storePath);

  // The backups that exist, newest first.
  std::vector<std::string> Files() const;
  // Copies the open database `db` into a new newest backup and lets the oldest go. The copy is
  // written under a temporary name, flushed to the disk and only then renamed, so a crash or a full
  // disk leaves the backups there were. False, with `problem` saying why, when it cannot.
  bool Write(sqlite3* db, std::string& problem) const;
  // Removes what a backup cut short by a crash left behind.
  void RemoveLeftovers() const;

  // The rows of the store's table in `file` (a store or a backup), unchecked: read through SQLite when
  // the file is intact (`whole` then says every row was read), else salvaged from its bytes and those
  // of its write-ahead log.
  static std::vector<PrefsSalvage::Record> Rows(const std::string& file, bool& whole);

 private:
  std::string Numbered(int n) const { return storePath + ".backup" + std::to_string(n); }
  std::string Partial() const { return storePath + ".backup-new"; }

  std::string storePath;
};

}  // namespace engine

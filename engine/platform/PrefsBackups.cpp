/*
 * Keeps numbered copies of a SQLite store and reads rows back from a store or a copy. Write builds
 * the copy under the Partial name, flushes it, shifts the older copies up by one and renames the
 * new one to number 1, so a numbered file is a finished copy. Rows asks SQLite first and turns to
 * PrefsSalvage on the raw bytes when the file does not check.
 */
#include "engine/platform/PrefsBackups.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/platform/DiskFile.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// No store comes near this; a larger file is not read into memory whole.
constexpr size_t kLargestStoreBytes = size_t{256} << 20;

// sqlite3_close refuses while a statement is open, so statements are finalized before their
// Database goes.
struct Closer {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, Closer>;

// A file that is missing or cannot be read gives an empty string; a store without a log is an
// ordinary case.
std::string Bytes(const std::string& file) {
  std::string problem;
  return DiskFile::Read(file, kLargestStoreBytes, problem).value_or(std::string());
}

// The rows through SQLite, or false when the file does not open or check as a whole database.
bool ReadIntact(const std::string& file, std::vector<PrefsSalvage::Record>& rows) {
  sqlite3* handle = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
  // Owned before the result is looked at, because SQLite usually gives a handle even when the open
  // fails, and it must be closed.
  Database db(handle);
  if (opened != SQLITE_OK) return false;
  sqlite3_stmt* check = nullptr;
  bool intact = sqlite3_prepare_v2(db.get(), "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
                sqlite3_step(check) == SQLITE_ROW &&
                std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  if (!intact) return false;
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db.get(), "SELECT key, type, value, mac FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
    return false;
  }
  auto blob = [select](int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(select, column));
    return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(select, column))) : std::string();
  };
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    if (sqlite3_column_type(select, 0) != SQLITE_TEXT) continue;
    rows.push_back({blob(0), sqlite3_column_int64(select, 1), blob(2), blob(3)});
  }
  sqlite3_finalize(select);
  // Any other code means the reading broke off; Rows then drops what was gathered and salvages
  // instead.
  return rc == SQLITE_DONE;
}

}  // namespace

PrefsBackups::PrefsBackups(std::string storePath_) : storePath(std::move(storePath_)) {}

// The newest comes first, as Write puts each new copy at number 1.
std::vector<std::string> PrefsBackups::Files() const {
  std::vector<std::string> files;
  std::error_code ec;
  for (int n = 1; n <= kKept; ++n) {
    if (fs::is_regular_file(Numbered(n), ec)) files.push_back(Numbered(n));
  }
  return files;
}

void PrefsBackups::RemoveLeftovers() const {
  std::error_code ec;
  // SQLite's side files go too, since an old journal or log could be applied to a new copy of the
  // same name.
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(Partial() + suffix, ec);
}

bool PrefsBackups::Write(sqlite3* source, std::string& problem) const {
  RemoveLeftovers();
  sqlite3* handle = nullptr;
  int rc = sqlite3_open_v2(Partial().c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Database copy(handle);
  if (rc == SQLITE_OK) {
    sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", source, "main");
    if (backup) {
      // -1 copies all pages in one step. The step's result is not looked at here, because finish
      // leaves the outcome in the copy's connection, where a failed init leaves its own;
      // sqlite3_errcode covers both.
      sqlite3_backup_step(backup, -1);
      sqlite3_backup_finish(backup);
    }
    rc = sqlite3_errcode(copy.get());
    // The copy takes the store's write-ahead mode with its pages; a backup is read on its own, with
    // no log beside it, so it goes back to a plain journal.
    if (rc == SQLITE_OK) rc = sqlite3_exec(copy.get(), "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
  }
  // The message belongs to the connection, so it is taken before the reset closes it.
  if (rc != SQLITE_OK) problem = copy ? sqlite3_errmsg(copy.get()) : "out of memory";
  copy.reset();
  if (rc != SQLITE_OK || !DiskFile::Sync(Partial())) {
    if (problem.empty()) problem = "the copy cannot be flushed to the disk";
    RemoveLeftovers();
    return false;
  }
  std::error_code ec;
  // Runs from the oldest down, so no copy is overwritten before it has moved. Were kKept 3, 2
  // would replace 3, then 1 become 2, which frees 1 for the new copy.
  for (int n = kKept; n > 1; --n) {
    if (fs::exists(Numbered(n - 1), ec)) fs::rename(Numbered(n - 1), Numbered(n), ec);
  }
  fs::rename(Partial(), Numbered(1), ec);
  if (ec) {
    problem = ec.message();
    RemoveLeftovers();
    return false;
  }
  const fs::path folder = fs::path(storePath).parent_path();
  // Flushes the folder's entries, so that the renames last through a power cut.
  DiskFile::Sync(folder.empty() ? fs::path(".") : folder);
  return true;
}

std::vector<PrefsSalvage::Record> PrefsBackups::Rows(const std::string& file, bool& whole) {
  std::vector<PrefsSalvage::Record> rows;
  whole = ReadIntact(file, rows);
  if (whole) return rows;
  const std::string database = Bytes(file), log = Bytes(file + "-wal");
  return PrefsSalvage(database, log).Records();
}

}  // namespace engine

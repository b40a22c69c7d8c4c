#include "engine/platform/PrefsStore.h"

#include <fmt/format.h>
#include <sodium.h>
#include <sqlite3.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/DiskFile.h"
#include "engine/platform/PrefsSalvage.h"
#include "engine/platform/TrustedClock.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// One row per key: writing an existing key replaces its type, value and MAC together, so the MAC
// always matches the row it sits in.
constexpr const char* UpsertSql =
    "INSERT INTO prefs(key, type, value, mac) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value, mac = excluded.mac";

void PutU32(std::string& out, uint32_t v) {
  // Fixed byte order makes the file and the MACs independent of the machine: 0x01020304 is stored
  // as 04 03 02 01. GetU32 is the inverse.
  const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                         static_cast<char>(v >> 24)};
  out.append(bytes, 4);
}

uint32_t GetU32(const unsigned char* in) {
  return uint32_t{in[0]} | uint32_t{in[1]} << 8 | uint32_t{in[2]} << 16 | uint32_t{in[3]} << 24;
}

// The stored bytes of a value: little-endian 32-bit words for numbers, raw bytes for text.
struct Encoder {
  std::string& out;
  void operator()(int v) const { PutU32(out, static_cast<uint32_t>(v)); }
  // The bits are kept as they are, so each float, NaN and negative zero included, survives the
  // round trip.
  void operator()(float v) const { PutU32(out, std::bit_cast<uint32_t>(v)); }
  void operator()(bool v) const { out.push_back(v ? 1 : 0); }
  void operator()(const std::string& v) const { out.append(v); }
  void operator()(const std::vector<int>& v) const {
    // On a little-endian machine the array in memory already has the stored form, so one append
    // does for the loop; both branches must give the same bytes, or the MACs would differ.
    if constexpr (std::endian::native == std::endian::little) {
      out.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(int));
    } else {
      for (int n : v) PutU32(out, static_cast<uint32_t>(n));
    }
  }
  void operator()(Vec2 v) const {
    PutU32(out, std::bit_cast<uint32_t>(v.x));
    PutU32(out, std::bit_cast<uint32_t>(v.y));
  }
};

// A log-safe copy of a key read from the file (which anyone may have edited).
std::string Printable(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return out;
}

// What a player can do something about, from the database's result code and the system's error
// behind it (a full disk shows as an I/O error where the log's index cannot grow).
std::string SaveFailure(int code, int systemError = 0) {
  if (systemError == ENOSPC || systemError == EDQUOT) return "the disk is full";
  if (systemError == EROFS) return "the disk is read-only";
  switch (code & 0xff) {
    case SQLITE_READONLY:
      return "the file is read-only";
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return "the file is damaged";
    case SQLITE_IOERR:
      return "the disk reports an error";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another program holds the file";
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
      return "the file cannot be written";
  }
  return sqlite3_errstr(code);
}

// SQLite's file header is 100 bytes; a shorter file that is not empty is what is left of a store.
constexpr uintmax_t StoreHeaderBytes = 100;

// SQLite names only the file it cannot write; the disk it is on may say more.
bool OnReadOnlyDisk(const std::string& file) {
  struct statvfs disk {};
  const fs::path folder = fs::path(file).parent_path();
  return ::statvfs(folder.empty() ? "." : folder.c_str(), &disk) == 0 && (disk.f_flag & ST_RDONLY);
}

bool IsDamage(int code) { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }

// "20261223-154500": when a damaged file was set aside, in local time.
std::string LocalStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

constexpr int64_t FirstRetryMillis = 1000;
constexpr int64_t LongestRetryMillis = 60000;
// Room a backup leaves on the disk beyond a second store's worth, for the log and the store to grow.
constexpr uintmax_t MinimumRoomBytes = 64 * 1024;

PrefsStore::StepHook stepHook;

}  // namespace

void PrefsStore::DbCloser::operator()(sqlite3* handle) const { sqlite3_close(handle); }

void PrefsStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

PrefsStore::PrefsStore(const std::string& path_, const std::string& macKey, MillisSource millis_)
    : path(path_), millis(std::move(millis_)), backups(path_) {
  if (sodium_init() < 0) throw std::runtime_error("PrefsStore: libsodium failed to initialise");
  // The setting may be any text; the MAC wants a key of fixed size.
  std::array<unsigned char, crypto_generichash_KEYBYTES> macKeyBytes;
  crypto_generichash(macKeyBytes.data(), macKeyBytes.size(), reinterpret_cast<const unsigned char*>(macKey.data()),
                     macKey.size(), nullptr, 0);
  crypto_generichash_init(&keyedMacState, macKeyBytes.data(), macKeyBytes.size(), std::tuple_size_v<Mac>);
  sodium_memzero(macKeyBytes.data(), macKeyBytes.size());
  backups.RemoveLeftovers();
  const bool finished = FinishInterruptedRestore();
  std::error_code error;
  const bool hadContent = fs::file_size(path, error) > 0 && !error;
  // SQLite takes a file too short for its header for a new, empty database and would write over it.
  if (hadContent && fs::file_size(path, error) < StoreHeaderBytes) {
    Restore(fmt::format("PrefsStore: '{}' is cut short: it holds no database", path), true);
    return;
  }
  try {
    Open(path);
  } catch (const std::runtime_error& e) {
    if (fileDamaged) {
      Restore(e.what(), true);
    } else if (fs::exists(path, error)) {
      OpenForReading(e.what());
    } else {
      throw;  // no saved progress to play from, and none can be started
    }
    return;
  }
  if (finished) {
    recovery = Recovery{KeptName(), trustedAtOpen, "the last start was stopped while it restored the saved progress"};
  } else if (!hadContent && !backups.Files().empty()) {
    Restore(fmt::format("PrefsStore: '{}' is {}", path, error ? "missing" : "empty"), false);
  } else if (!distrustedKeys.empty() && !WrittenWithAnotherKey()) {
    FillFromBackups();
  }
}

void PrefsStore::Open(const std::string& file) {
  sqlite3* handle = nullptr;
  int rc =
      sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  db.reset(handle);
  if (rc != SQLITE_OK) Fail("cannot open");
  sqlite3_busy_timeout(db.get(), 2000);
  // A file the game may not write opens for reading only: the progress in it still plays, but
  // nothing new can be kept, which the player must hear about.
  const bool readOnly = sqlite3_db_readonly(db.get(), "main") == 1;
  if (readOnly) {
    saveProblem = OnReadOnlyDisk(file) ? "the disk is read-only" : SaveFailure(SQLITE_READONLY);
    Log::Info(fmt::format("PrefsStore: '{}' opens for reading only: {}", file, saveProblem));
  } else {
    // WAL with synchronous=NORMAL: a crash of the game loses no committed frame, and a commit costs
    // no fsync (those happen at checkpoints). The log is folded back every few pages and cut back
    // after, so that it stays a small multiple of the store even on a small disk.
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
    Execute("PRAGMA wal_autocheckpoint=16");
    Execute("PRAGMA journal_size_limit=65536");
  }
  Execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER, value BLOB, mac BLOB)");
  CheckIntegrity();
  Load();
  begin = Prepare("BEGIN");
  commit = Prepare("COMMIT");
  rollback = Prepare("ROLLBACK");
  upsert = Prepare(UpsertSql);
  remove = Prepare("DELETE FROM prefs WHERE key = ?1");
  removeAll = Prepare("DELETE FROM prefs");
}

void PrefsStore::Close() {
  // Statements go before the connection: sqlite3_close refuses to close while any of them is still
  // alive.
  for (Statement* statement : {&begin, &commit, &rollback, &upsert, &remove, &removeAll}) statement->reset();
  db.reset();
}

// A page lost or overwritten anywhere in the file shows here, before a write runs into it.
void PrefsStore::CheckIntegrity() {
  // A local statement, so that a throw below finalizes it before Recover closes the connection.
  Statement check = Prepare("PRAGMA quick_check");
  if (sqlite3_step(check.get()) != SQLITE_ROW) Fail("cannot check");
  const char* result = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  if (result && std::string_view(result) == "ok") return;
  // The check reports damage as text in an ordinary row, with no error code for Fail to recognise,
  // so the flag is set by hand.
  fileDamaged = true;
  throw std::runtime_error(fmt::format("PrefsStore: '{}' is damaged: {}", path, result ? result : "unreadable"));
}

void PrefsStore::OpenForReading(const std::string& why) {
  const std::string reason = OnReadOnlyDisk(path) ? "the disk is read-only" : SaveFailure(lastFailure, lastSystemError);
  Close();
  values.clear();
  trustedAtOpen = distrustedAtOpen = 0;
  bool whole = false;
  for (PrefsSalvage::Record& record : PrefsBackups::Rows(path, whole)) {
    if (std::optional<Value> value = Admit(record.key, record.type, std::move(record.value), record.mac)) {
      values.insert_or_assign(std::move(record.key), Entry{std::move(*value)});
      ++trustedAtOpen;
    } else {
      ++distrustedAtOpen;
    }
  }
  saveProblem = reason;
  Log::Info(fmt::format("{}; the {} records in it are played from, and nothing can be saved", why, trustedAtOpen));
}

namespace {

// What one file offers a restore: its records that pass their MAC, and how new it is.
struct Source {
  std::vector<std::pair<std::string, PrefsStore::Value>> records;
  int64_t trustedSeconds = 0;  // the trusted clock's last time in it
  bool whole = false;          // every record of the file read
  bool backup = false;
};

}  // namespace

// Of each key, the value of the newest file (by the last time of the trusted clock each one holds)
// wins. A file that read whole ends the search: a key missing from it was deleted, not lost.
void PrefsStore::Restore(const std::string& damage, bool keepDamaged) {
  Close();
  values.clear();
  queuedWrites.clear();
  trustedAtOpen = distrustedAtOpen = 0;
  fileDamaged = false;
  saveProblem.clear();
  std::vector<Source> sources;
  auto read = [this, &sources](const std::string& file, bool backup) {
    Source source;
    source.backup = backup;
    source.trustedSeconds = backup ? 0 : std::numeric_limits<int64_t>::max();
    for (PrefsSalvage::Record& row : PrefsBackups::Rows(file, source.whole)) {
      std::optional<Value> value = Admit(row.key, row.type, std::move(row.value), row.mac);
      if (!value) {
        source.whole = false;
        continue;
      }
      if (row.key == TrustedClock::StoreKey) {
        if (const std::string* text = std::get_if<std::string>(&*value)) {
          source.trustedSeconds = TrustedClock::StoredSeconds(*text).value_or(source.trustedSeconds);
        }
      }
      source.records.emplace_back(std::move(row.key), std::move(*value));
    }
    sources.push_back(std::move(source));
  };
  if (keepDamaged) {
    read(path, false);
    sources.back().whole = false;  // a damaged file may have lost records anywhere
  }
  for (const std::string& file : backups.Files()) read(file, true);
  std::stable_sort(sources.begin(), sources.end(),
                   [](const Source& a, const Source& b) { return a.trustedSeconds > b.trustedSeconds; });
  size_t fromBackups = 0;
  for (Source& source : sources) {
    for (auto& [key, value] : source.records) {
      if (values.contains(key)) continue;
      Set(key, std::move(value));
      if (source.backup) ++fromBackups;
    }
    if (source.whole) break;
  }
  recovery = Recovery{{}, values.size(), damage, fromBackups};
  trustedAtOpen = values.size();
  if (!WriteRestored()) {
    Log::Info(
        fmt::format("{}; the {} records that still read cannot be written to a new file ({}): they are played "
                    "from, and the file is left as it is",
                    damage, values.size(), saveProblem));
    return;
  }
  recovery->keptAs = PutRestoredInPlace(keepDamaged);
  trustedAtOpen = distrustedAtOpen = 0;  // counted again as the restored file is read
  Open(path);
  Log::Info(
      fmt::format("{}; {} records come back ({} from the backups){}", damage, values.size(), fromBackups,
                  recovery->keptAs.empty() ? "" : ", and the damaged file is kept as '" + recovery->keptAs + "'"));
}

void PrefsStore::FillFromBackups() {
  std::vector<std::string> missing = distrustedKeys;
  size_t restored = 0;
  for (const std::string& file : backups.Files()) {
    bool whole = false;
    for (PrefsSalvage::Record& row : PrefsBackups::Rows(file, whole)) {
      auto wanted = std::find(missing.begin(), missing.end(), row.key);
      if (wanted == missing.end()) continue;
      if (std::optional<Value> value = Admit(row.key, row.type, std::move(row.value), row.mac)) {
        missing.erase(wanted);
        Set(row.key, std::move(*value));
        ++restored;
      }
    }
  }
  if (restored == 0) return;
  Flush();
  trustedAtOpen += restored;
  recovery =
      Recovery{{},
               restored,
               fmt::format("PrefsStore: {} records of '{}' failed their integrity check", distrustedKeys.size(), path),
               restored};
  Log::Info(fmt::format("{}; {} of them come back from the backups", recovery->damage, restored));
}

bool PrefsStore::WriteRestored() {
  const std::string partial = path + ".restoring-partial";
  auto removePartial = [&partial] {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(partial + suffix, ignored);
  };
  removePartial();
  try {
    Open(partial);
  } catch (const std::runtime_error&) {
    saveProblem = SaveFailure(lastFailure, lastSystemError);
    Close();
    removePartial();
    return false;
  }
  // Open() read nothing from the new file: what is in memory is still what goes into it.
  Flush();
  const bool written = queuedWrites.empty() && saveProblem.empty();
  Close();  // folds the log into the file and removes it
  std::error_code error;
  if (written && DiskFile::Sync(partial) && !fs::exists(partial + "-wal", error)) {
    fs::rename(partial, path + ".restoring", error);
    if (!error) {
      DiskFile::Sync(fs::path(path).parent_path());
      if (stepHook) stepHook("written");
      return true;
    }
  }
  if (saveProblem.empty()) saveProblem = "the new file cannot be written";
  for (auto& [key, entry] : values) {
    if (!entry.queued) {
      entry.queued = true;
      queuedWrites.push_back(&*values.find(key));
    }
  }
  removePartial();
  return false;
}

// The steps of putting a restored file in place; at every moment the store's name holds either the
// damaged file or the restored one, and a start that finds "<store>.restoring" finishes the steps.
std::string PrefsStore::PutRestoredInPlace(bool keepDamaged) {
  std::error_code error;
  std::string keptAs;
  if (keepDamaged && fs::exists(path, error) && !AlreadyKept()) {
    keptAs = KeptName();
    for (const char* suffix : {"", "-wal"}) {
      if (!fs::exists(path + suffix, error)) continue;
      fs::create_hard_link(path + suffix, keptAs + suffix, error);
      if (error) fs::copy_file(path + suffix, keptAs + suffix, error);
      DiskFile::Sync(keptAs + suffix);
    }
    DiskFile::Sync(fs::path(path).parent_path());
  }
  if (stepHook) stepHook("kept");
  // The old log must not meet the new file: its frames would be read into it.
  fs::remove(path + "-wal", error);
  fs::remove(path + "-shm", error);
  if (stepHook) stepHook("log removed");
  fs::rename(path + ".restoring", path, error);
  DiskFile::Sync(fs::path(path).parent_path());
  if (stepHook) stepHook("in place");
  return keptAs;
}

bool PrefsStore::FinishInterruptedRestore() {
  std::error_code error;
  fs::remove(path + ".restoring-partial", error);
  if (!fs::exists(path + ".restoring", error)) return false;
  PutRestoredInPlace(true);
  return true;
}

// "<store>.damaged-20261223-154500" (or with "-2"… when one of that name is there).
std::string PrefsStore::KeptName() const {
  const std::string stamped = path + ".damaged-" + LocalStamp();
  std::string keptAs = stamped;
  std::error_code error;
  for (int n = 2; fs::exists(keptAs, error) || fs::exists(keptAs + "-wal", error); ++n) {
    keptAs = stamped + "-" + std::to_string(n);
  }
  return keptAs;
}

// A stopped restore may have kept the damaged file already (as another name of the same file).
bool PrefsStore::AlreadyKept() const {
  std::error_code error;
  const fs::path folder = fs::path(path).parent_path();
  const std::string prefix = fs::path(path).filename().string() + ".damaged-";
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code same;
    if (it->path().filename().string().starts_with(prefix) && fs::equivalent(it->path(), path, same)) return true;
  }
  return false;
}

PrefsStore::~PrefsStore() {
  // The last changes are written without regard to any retry delay; Flush catches a failed write
  // itself, so it does not escape the destructor.
  Flush();
  sodium_memzero(&keyedMacState, sizeof keyedMacState);
}

void PrefsStore::Fail(const std::string& what) {
  lastFailure = db ? sqlite3_extended_errcode(db.get()) : SQLITE_NOMEM;
  lastSystemError = db ? sqlite3_system_errno(db.get()) : 0;
  if (IsDamage(lastFailure)) fileDamaged = true;
  throw std::runtime_error(
      fmt::format("PrefsStore: {} '{}': {}", what, path, db ? sqlite3_errmsg(db.get()) : "out of memory"));
}

PrefsStore::Statement PrefsStore::Prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
    Fail("cannot prepare statements for");
  }
  return Statement(statement);
}

void PrefsStore::Execute(const char* sql) {
  if (sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail("cannot use");
}

PrefsStore::Mac PrefsStore::ComputeMac(const std::string& key, int type, const std::string& bytes) const {
  // Length-prefixed key, then the type and the value's length, then the value: no two records share
  // an input. Keyed BLAKE2b rather than HMAC-SHA-512: a frame MACs about a hundred records, and the
  // HMAC's four SHA-512 blocks per record cost more than the frame's whole SQLite transaction.
  std::string header;
  PutU32(header, static_cast<uint32_t>(key.size()));
  header += key;
  header.push_back(static_cast<char>(type));
  PutU32(header, static_cast<uint32_t>(bytes.size()));
  // Working on a copy keeps the keyed state fresh for the next record. For key \"ab\" and an int,
  // the header fed in first is 4 + 2 + 1 + 4 = 11 bytes, followed by the 4 value bytes.
  crypto_generichash_state state = keyedMacState;
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(header.data()), header.size());
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  Mac mac;
  crypto_generichash_final(&state, mac.data(), mac.size());
  return mac;
}

std::optional<PrefsStore::Value> PrefsStore::Admit(const std::string& key, int64_t type, std::string bytes,
                                                   std::string_view mac) const {
  // The range test comes first because ComputeMac puts only the low byte of the type into its
  // input, and the length test because the comparison reads mac.size() bytes from both sides.
  if (type < 0 || type >= static_cast<int64_t>(std::variant_size_v<Value>) || mac.size() != std::tuple_size_v<Mac> ||
      sodium_memcmp(ComputeMac(key, static_cast<int>(type), bytes).data(), mac.data(), mac.size()) != 0) {
    return std::nullopt;
  }
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  // The case numbers are the indexes of Value's alternatives, which WriteQueued stores as the
  // type. Reordering the alternatives would give rows already on disk another meaning while their
  // MACs still matched.
  switch (type) {
    case 0:
      if (size == 4) return static_cast<int>(GetU32(in));
      break;
    case 1:
      if (size == 4) return std::bit_cast<float>(GetU32(in));
      break;
    case 2:
      if (size == 1 && in[0] <= 1) return in[0] == 1;
      break;
    case 3:
      return bytes;
    case 4:
      if (size % 4 == 0) {
        std::vector<int> numbers(size / 4);
        for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<int>(GetU32(in + 4 * i));
        return numbers;
      }
      break;
    case 5:
      if (size == 8) return Vec2{std::bit_cast<float>(GetU32(in)), std::bit_cast<float>(GetU32(in + 4))};
      break;
  }
  return std::nullopt;
}

void PrefsStore::Load() {
  Statement select = Prepare("SELECT key, type, value, mac FROM prefs");
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
    std::string key = keyText ? std::string(keyText, sqlite3_column_bytes(select.get(), 0)) : std::string();
    const auto* blob = static_cast<const char*>(sqlite3_column_blob(select.get(), 2));
    std::string bytes = blob ? std::string(blob, sqlite3_column_bytes(select.get(), 2)) : std::string();
    const auto* macBlob = static_cast<const char*>(sqlite3_column_blob(select.get(), 3));
    std::string_view mac =
        macBlob ? std::string_view(macBlob, sqlite3_column_bytes(select.get(), 3)) : std::string_view();
    std::optional<Value> value =
        keyText ? Admit(key, sqlite3_column_int64(select.get(), 1), std::move(bytes), mac) : std::nullopt;
    if (value) {
      values.insert_or_assign(std::move(key), Entry{std::move(*value)});
      ++trustedAtOpen;
    } else {
      ++distrustedAtOpen;
      if (keyText) distrustedKeys.push_back(key);
      Log::Info(fmt::format("PrefsStore: record '{}' failed its integrity check and is ignored", Printable(key)));
    }
  }
  if (rc != SQLITE_DONE) Fail("cannot read");
}

template <typename T>
const T* PrefsStore::Find(const std::string& key) const {
  auto it = values.find(key);
  // A record of another type gives null just like an absent key, so GetFloat on a stored int
  // returns the default.
  return it == values.end() ? nullptr : std::get_if<T>(&it->second.value);
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
  const int* v = Find<int>(key);
  return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}

bool PrefsStore::GetBool(const std::string& key, bool defaultValue) const {
  const bool* v = Find<bool>(key);
  return v ? *v : defaultValue;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  const std::string* v = Find<std::string>(key);
  return v ? *v : defaultValue;
}

std::vector<int> PrefsStore::GetIntArray(const std::string& key) const {
  const std::vector<int>* v = Find<std::vector<int>>(key);
  return v ? *v : std::vector<int>{};
}

Vec2 PrefsStore::GetVector2(const std::string& key, Vec2 defaultValue) const {
  const Vec2* v = Find<Vec2>(key);
  return v ? *v : defaultValue;
}

void PrefsStore::Set(const std::string& key, Value value) {
  // The queue holds the address of the map's element, so an element must stay in place while it is
  // queued. Setting a key to 5 and then to 7 before a flush queues it once and writes only 7.
  auto& node = *values.try_emplace(key).first;
  node.second.value = std::move(value);
  if (!node.second.queued) {
    node.second.queued = true;
    queuedWrites.push_back(&node);
  }
}

std::map<std::string, PrefsStore::Value> PrefsStore::Values() const {
  std::map<std::string, Value> all;
  for (const auto& [key, entry] : values) all.emplace(key, entry.value);
  return all;
}

void PrefsStore::SetInt(const std::string& key, int value) { Set(key, value); }
void PrefsStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void PrefsStore::SetBool(const std::string& key, bool value) { Set(key, value); }
void PrefsStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }
void PrefsStore::SetIntArray(const std::string& key, const std::vector<int>& value) { Set(key, value); }
void PrefsStore::SetVector2(const std::string& key, Vec2 value) { Set(key, value); }

bool PrefsStore::HasKey(const std::string& key) const { return values.contains(key); }

bool PrefsStore::Forget(const std::string& key) {
  auto it = values.find(key);
  if (it == values.end()) return false;
  // The queue's pointer has to go before the element does, or the next flush would follow it into
  // freed memory.
  if (it->second.queued) std::erase(queuedWrites, &*it);
  values.erase(it);
  return true;
}

void PrefsStore::DeleteKey(const std::string& key) {
  if (Forget(key)) queuedDeletes.insert(key);
}

void PrefsStore::Distrust(const std::string& key, std::string_view why) {
  // Unlike DeleteKey this queues no delete: the record vanishes from memory, while a row already
  // in the file stays there.
  if (Forget(key)) Log::Info(fmt::format("PrefsStore: record '{}' {}; it reads as absent", Printable(key), why));
}

void PrefsStore::DeleteAll() {
  values.clear();
  // These pointers lost their elements in the line above. Single deletes are covered by emptying
  // the table, and values set afterwards survive because WriteQueued empties it first.
  queuedWrites.clear();
  queuedDeletes.clear();
  deleteAllQueued = true;
}

void PrefsStore::Commit() {
  // After a failure, calls do nothing until the retry time, so a full disk is not tried every
  // frame. Flush itself does not wait.
  if (!saveProblem.empty() && millis() < retryAtMillis) return;
  Flush();
}

void PrefsStore::Flush() {
  if (queuedWrites.empty() && queuedDeletes.empty() && !deleteAllQueued) return;
  if (!db) return;  // played from a file that cannot be written: SaveProblem() says why
  auto attempt = [this]() -> std::optional<std::string> {
    try {
      WriteQueued();
      return std::nullopt;
    } catch (const std::runtime_error& e) {
      sqlite3_step(rollback.get());
      sqlite3_reset(rollback.get());
      return e.what();
    }
  };
  std::optional<std::string> failed = attempt();
  if (failed && SaveFailure(lastFailure, lastSystemError) == SaveFailure(SQLITE_FULL)) {
    // The log may hold the room the disk lacks: folded back and cut, it gives it up.
    Checkpoint();
    failed = attempt();
  }
  if (failed) {
    const std::string reason = SaveFailure(lastFailure, lastSystemError);
    if (reason != saveProblem) {
      Log::Info(fmt::format("{}; the changes stay queued and are tried again later", *failed));
      saveProblem = reason;
    }
    retryDelayMillis = std::clamp(retryDelayMillis * 2, FirstRetryMillis, LongestRetryMillis);
    retryAtMillis = millis() + retryDelayMillis;
    return;
  }
  for (auto* node : queuedWrites) node->second.queued = false;
  queuedWrites.clear();
  queuedDeletes.clear();
  deleteAllQueued = false;
  if (!saveProblem.empty()) Log::Info(fmt::format("PrefsStore: saving to '{}' works again", path));
  saveProblem.clear();
  retryDelayMillis = 0;
}

void PrefsStore::Checkpoint() {
  if (db && sqlite3_db_readonly(db.get(), "main") == 0) {
    sqlite3_wal_checkpoint_v2(db.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  }
}

bool PrefsStore::Backup() {
  if (!db || !saveProblem.empty()) return false;
  Flush();
  Checkpoint();
  if (!saveProblem.empty()) return false;
  // The backup and the store's growth both need room; on a nearly full disk the store has it first.
  std::error_code error;
  const uintmax_t storeBytes = fs::file_size(path, error);
  const fs::space_info room = fs::space(fs::path(path).parent_path(), error);
  if (error || room.available < 2 * storeBytes + MinimumRoomBytes) {
    if (!backupSkipped) Log::Info(fmt::format("PrefsStore: too little room on the disk to back '{}' up", path));
    backupSkipped = true;
    return false;
  }
  backupSkipped = false;
  std::string problem;
  if (backups.Write(db.get(), problem)) return true;
  Log::Info(fmt::format("PrefsStore: cannot back '{}' up: {}", path, problem));
  return false;
}

void PrefsStore::WriteQueued() {
  auto run = [this](const Statement& statement) {
    int rc = sqlite3_step(statement.get());
    // Reset before the result is judged, so that a failed statement can run again at the next try
    // and does not hold the transaction open.
    sqlite3_reset(statement.get());
    sqlite3_clear_bindings(statement.get());
    if (rc != SQLITE_DONE) Fail("cannot commit to");
  };
  run(begin);
  if (deleteAllQueued) run(removeAll);
  // Deletes first: a key deleted and then written again in the same frame ends up written.
  for (const std::string& key : queuedDeletes) {
    sqlite3_bind_text(remove.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    run(remove);
  }
  for (const auto* node : queuedWrites) {
    const std::string& key = node->first;
    scratch.clear();
    std::visit(Encoder{scratch}, node->second.value);
    int type = static_cast<int>(node->second.value.index());
    Mac mac = ComputeMac(key, type, scratch);
    // SQLITE_STATIC makes SQLite keep the pointers without copying, so the key, scratch and mac
    // must stay unchanged until run has stepped the statement and cleared its bindings.
    sqlite3_bind_text(upsert.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert.get(), 2, type);
    sqlite3_bind_blob(upsert.get(), 3, scratch.data(), static_cast<int>(scratch.size()), SQLITE_STATIC);
    sqlite3_bind_blob(upsert.get(), 4, mac.data(), static_cast<int>(mac.size()), SQLITE_STATIC);
    run(upsert);
  }
  run(commit);
}

void PrefsStore::SetStepHook(StepHook hook) { stepHook = std::move(hook); }

std::string PrefsStore::KeyFromSettings(const char* variable, const std::string& builtIn) {
  const char* fromEnvironment = std::getenv(variable);
  // An empty variable counts as unset and gives the built-in key.
  return (fromEnvironment && *fromEnvironment) ? std::string(fromEnvironment) : builtIn;
}

int64_t PrefsStore::SteadyMillis() {
  // A steady clock is not moved by changes to the system time, so retry delays keep their length;
  // only differences between two readings mean anything.
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace engine

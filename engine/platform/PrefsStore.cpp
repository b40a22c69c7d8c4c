/*
 * Keeps typed key-value records in memory and mirrors them to an SQLite table, each row carrying a
 * keyed MAC. Opening checks the file and loads the rows whose MAC matches; getters then read
 * memory alone. Setters and deletes change memory and queue the change, and Commit or Flush writes
 * the whole queue in one transaction. A failed write leaves the queue intact for a later try. A
 * damaged file found while opening is set aside, and its salvaged records pass the same MAC check
 * before they enter a new file.
 */
#include "engine/platform/PrefsStore.h"

#include <fmt/format.h>
#include <sodium.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/PrefsSalvage.h"

namespace engine {

namespace {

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

// What a player can do something about, from the database's result code.
std::string SaveFailure(int code) {
  // Extended result codes keep the primary code in their low byte: SQLITE_IOERR_WRITE is 778, and
  // 778 & 0xff is 10, SQLITE_IOERR.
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

bool IsDamage(int code) { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }

// A file that is missing or cannot be opened gives an empty string, as when there is no
// write-ahead log to salvage.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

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

}  // namespace

void PrefsStore::DbCloser::operator()(sqlite3* handle) const { sqlite3_close(handle); }

void PrefsStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

PrefsStore::PrefsStore(const std::string& path_, const std::string& macKey, MillisSource millis_)
    : path(path_), millis(std::move(millis_)) {
  if (sodium_init() < 0) throw std::runtime_error("PrefsStore: libsodium failed to initialise");
  // The setting may be any text; the MAC wants a key of fixed size.
  std::array<unsigned char, crypto_generichash_KEYBYTES> macKeyBytes;
  crypto_generichash(macKeyBytes.data(), macKeyBytes.size(), reinterpret_cast<const unsigned char*>(macKey.data()),
                     macKey.size(), nullptr, 0);
  // The key is absorbed once here, and ComputeMac starts each record from a copy of this state.
  // The output length is fixed here too, so the final call must ask for the same size.
  crypto_generichash_init(&keyedMacState, macKeyBytes.data(), macKeyBytes.size(), std::tuple_size_v<Mac>);
  sodium_memzero(macKeyBytes.data(), macKeyBytes.size());
  try {
    Open();
  } catch (const std::runtime_error& e) {
    // Only damage leads to recovery. Other failures, such as a missing folder or a lock held too
    // long, say nothing against the file's contents and go to the caller.
    if (!fileDamaged) throw;
    Recover(e.what());
  }
}

void PrefsStore::Open() {
  sqlite3* handle = nullptr;
  int rc =
      sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  // SQLite may hand back a connection even when opening fails. Owning it before the test gets it
  // closed and lets Fail read its message; it is null only when memory ran out.
  db.reset(handle);
  if (rc != SQLITE_OK) Fail("cannot open");
  sqlite3_busy_timeout(db.get(), 2000);
  // A file the game may not write opens for reading only: the progress in it still plays, but
  // nothing new can be kept, which the player must hear about.
  const bool readOnly = sqlite3_db_readonly(db.get(), "main") == 1;
  if (readOnly) {
    saveProblem = SaveFailure(SQLITE_READONLY);
    Log::Info(fmt::format("PrefsStore: '{}' opens for reading only: {}", path, saveProblem));
  } else {
    // WAL with synchronous=NORMAL: a crash of the game loses no committed frame, and a commit costs
    // no fsync (those happen at checkpoints).
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
  }
  // The table must exist before the statements below are prepared, since SQLite resolves table
  // names at that point.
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

// The damaged file (with its write-ahead log) goes aside under a dated name, untouched; what still
// reads of it and passes its MAC starts a new file.
void PrefsStore::Recover(const std::string& damage) {
  // The connection is let go before the files are read and renamed. Load may have stopped halfway,
  // so the records and counts it gathered are dropped as well.
  Close();
  values.clear();
  trustedAtOpen = distrustedAtOpen = 0;
  fileDamaged = false;
  saveProblem.clear();
  const std::string database = ReadWholeFile(path), log = ReadWholeFile(path + "-wal");
  // The salvage object only views the two strings, but its records own their bytes, so it can be a
  // temporary.
  std::vector<PrefsSalvage::Record> found = PrefsSalvage(database, log).Records();
  const std::string keptAs = SetAside();
  // The old name is free now, so this creates an empty database. A failure here leaves the
  // constructor as an exception, with the old file kept under its new name.
  Open();
  for (PrefsSalvage::Record& record : found) {
    // Salvage does not judge what it finds; this is where a record must match its MAC. When a key
    // turns up on several pages, the last one admitted wins.
    if (std::optional<Value> value = Admit(record.key, record.type, std::move(record.value), record.mac)) {
      Set(record.key, std::move(*value));
    }
  }
  Flush();
  // Load counted nothing in the new, empty file, so the salvaged records are counted here, one for
  // each distinct key.
  trustedAtOpen = values.size();
  recovery = Recovery{keptAs, values.size(), damage};
  Log::Info(fmt::format("{}; it is kept as '{}', and the {} records that still read start a new file", damage, keptAs,
                        values.size()));
}

std::string PrefsStore::SetAside() {
  namespace fs = std::filesystem;
  const std::string stamped = path + ".damaged-" + LocalStamp();
  std::string keptAs = stamped;
  std::error_code error;
  // Two recoveries within one second would share a stamp, so the second gets \"-2\", the next
  // \"-3\". The log's name must be free as well, because SQLite finds a log by its database's
  // name.
  for (int n = 2; fs::exists(keptAs, error) || fs::exists(keptAs + "-wal", error); ++n) {
    keptAs = stamped + "-" + std::to_string(n);
  }
  fs::rename(path, keptAs, error);
  if (error) {
    throw std::runtime_error(
        fmt::format("PrefsStore: '{}' is damaged and cannot be set aside: {}", path, error.message()));
  }
  // The log goes with the file it belongs to (the pair still opens as one database); the index of
  // shared memory holds nothing of its own.
  if (fs::exists(path + "-wal", error)) {
    fs::rename(path + "-wal", keptAs + "-wal", error);
    if (error) {
      // The message is copied first because the rename back reuses `error`. Undoing the first
      // rename keeps the file and its log together under the old name.
      const std::string why = error.message();
      fs::rename(keptAs, path, error);
      throw std::runtime_error(
          fmt::format("PrefsStore: '{}' is damaged and its log cannot be set aside: {}", path, why));
    }
  }
  fs::remove(path + "-shm", error);
  return keptAs;
}

PrefsStore::~PrefsStore() {
  // The last changes are written without regard to any retry delay; Flush catches a failed write
  // itself, so it does not escape the destructor.
  Flush();
  sodium_memzero(&keyedMacState, sizeof keyedMacState);
}

void PrefsStore::Fail(const std::string& what) {
  // The connection's last error decides whether the constructor may recover, so call this right
  // after the failing call, before another one replaces the code and message. It always throws.
  if (db && IsDamage(sqlite3_errcode(db.get()))) fileDamaged = true;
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
    // The length comes from SQLite rather than from a terminator, so a key with a zero byte inside
    // stays whole and matches its MAC.
    std::string key = keyText ? std::string(keyText, sqlite3_column_bytes(select.get(), 0)) : std::string();
    const auto* blob = static_cast<const char*>(sqlite3_column_blob(select.get(), 2));
    // SQLite returns a null pointer for an empty blob as well as for NULL; both become empty
    // bytes, which is how an empty string or array is stored.
    std::string bytes = blob ? std::string(blob, sqlite3_column_bytes(select.get(), 2)) : std::string();
    const auto* macBlob = static_cast<const char*>(sqlite3_column_blob(select.get(), 3));
    // This view points into the current row and is valid only until the next step, so Admit has to
    // use it within this round.
    std::string_view mac =
        macBlob ? std::string_view(macBlob, sqlite3_column_bytes(select.get(), 3)) : std::string_view();
    std::optional<Value> value =
        keyText ? Admit(key, sqlite3_column_int64(select.get(), 1), std::move(bytes), mac) : std::nullopt;
    if (value) {
      // Stored directly and not through Set, which would queue each loaded record to be written
      // back.
      values.insert_or_assign(std::move(key), Entry{std::move(*value)});
      ++trustedAtOpen;
    } else {
      ++distrustedAtOpen;
      Log::Info(fmt::format("PrefsStore: record '{}' failed its integrity check and is ignored", Printable(key)));
    }
  }
  // The loop also ends on an error; without this test a partly read file would pass for a complete
  // one.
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
  try {
    WriteQueued();
  } catch (const std::runtime_error& e) {
    // The code is read before the rollback, which would replace it. The rollback's own result is
    // ignored: if BEGIN was what failed, there is no transaction to end.
    const std::string reason = SaveFailure(sqlite3_errcode(db.get()));
    sqlite3_step(rollback.get());
    sqlite3_reset(rollback.get());
    if (reason != saveProblem) {
      Log::Info(fmt::format("{}; the changes stay queued and are tried again later", e.what()));
      saveProblem = reason;
    }
    // From 0 the delay becomes 1000 ms, then 2000, 4000 and so on to 32000, and stays at 60000
    // from there.
    retryDelayMillis = std::clamp(retryDelayMillis * 2, FirstRetryMillis, LongestRetryMillis);
    retryAtMillis = millis() + retryDelayMillis;
    return;
  }
  // Cleared only after the commit succeeded. A flag left set would keep Set from ever queueing
  // that key again.
  for (auto* node : queuedWrites) node->second.queued = false;
  queuedWrites.clear();
  queuedDeletes.clear();
  deleteAllQueued = false;
  if (!saveProblem.empty()) Log::Info(fmt::format("PrefsStore: saving to '{}' works again", path));
  saveProblem.clear();
  retryDelayMillis = 0;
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

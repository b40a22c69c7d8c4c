// One frame's store writes (the game writes its state on every property access) plus the frame's
// commit, against the same upserts made straight into SQLite: the store's price for memory reads,
// the write queue and the record MACs. BM_PrefsStoreVsRawSqlite alternates the two frame by frame and
// reports store time / raw time as the counter "ratio".
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/ReferenceCheck.h"
#include "engine/platform/PrefsStore.h"
#include "tests/helpers/TempDir.h"

namespace {

// Both sides loop over this count and take kinds, keys and values from the same helpers, so they
// write equal data for equal frame numbers.
constexpr int WritesPerFrame = 100;

// Write i of a frame: 4 stage arrays of 1000 ints, 16 strings, 20 floats and 60 ints.
enum class Kind { IntArray, String, Float, Int };
// The bounds are exclusive: 3 is the last array, 19 the last string, 39 the last float, and
// whatever remains up to WritesPerFrame is an int. Raising WritesPerFrame therefore adds ints
// only.
Kind KindOf(int i) { return i < 4 ? Kind::IntArray : i < 20 ? Kind::String : i < 40 ? Kind::Float : Kind::Int; }

struct FrameValues {
  std::vector<std::string> keys;
  // Parentheses matter: braces around 1000 would make a vector of one element. Next writes indices
  // 0 to 999, so the size must not be smaller.
  std::vector<int> stage = std::vector<int>(1000);
  FrameValues() {
    for (int i = 0; i < WritesPerFrame; ++i) keys.push_back("Key" + std::to_string(i));
  }
  // Shifts the whole array by the frame number, so no element keeps its value: frame 2 holds 2 to
  // 1001, frame 3 holds 3 to 1002. The other kinds mix in the frame too, so a write never just
  // repeats the previous frame's value.
  void Next(int frame) {
    for (int i = 0; i < 1000; ++i) stage[i] = frame + i;
  }
  static std::string Text(int frame, int i) { return "player-" + std::to_string(frame + i); }
  static float Float(int frame, int i) { return static_cast<float>(frame) * 0.5f + static_cast<float>(i); }
};

// The store's side of the comparison, going through the typed setters as the game does.
class StoreFrames {
 public:
  explicit StoreFrames(const TempDir& dir) : store(dir.File("prefs.db"), "bench-key") {}
  void Frame() {
    values.Next(++frame);
    for (int i = 0; i < WritesPerFrame; ++i) {
      const std::string& key = values.keys[i];
      switch (KindOf(i)) {
        case Kind::IntArray:
          store.SetIntArray(key, values.stage);
          break;
        case Kind::String:
          store.SetString(key, FrameValues::Text(frame, i));
          break;
        case Kind::Float:
          store.SetFloat(key, FrameValues::Float(frame, i));
          break;
        case Kind::Int:
          store.SetInt(key, frame + i);
          break;
      }
    }
    // Ends the frame inside the measured call, so whatever Commit does before it returns is part
    // of the store's time.
    store.Commit();
  }

 private:
  engine::PrefsStore store;
  FrameValues values;
  int frame = 0;
};

// The same rows in the same schema and journal mode, one prepared upsert and one transaction per
// frame, no MAC.
class RawSqliteFrames {
 public:
  explicit RawSqliteFrames(const TempDir& dir) {
    sqlite3_open(dir.File("raw.db").c_str(), &db);
    // The table has to exist before the upsert is prepared, because SQLite compiles a statement
    // against the current schema.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER, value BLOB, mac BLOB)",
                 nullptr, nullptr, nullptr);
    // The first frame inserts 100 rows and later frames update those same rows, so the table does
    // not grow with the number of iterations. The mac column stays NULL.
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs(key, type, value, mac) VALUES(?1, ?2, ?3, NULL) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, &upsert, nullptr);
    sqlite3_prepare_v2(db, "BEGIN", -1, &begin, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
  }
  ~RawSqliteFrames() {
    // Statements are finalized before the connection is closed; sqlite3_close refuses with
    // SQLITE_BUSY while any is left.
    sqlite3_finalize(upsert);
    sqlite3_finalize(begin);
    sqlite3_finalize(commit);
    sqlite3_close(db);
  }
  // A copy would finalize the same statements and close the same connection a second time.
  RawSqliteFrames(const RawSqliteFrames&) = delete;
  RawSqliteFrames& operator=(const RawSqliteFrames&) = delete;

  void Frame() {
    values.Next(++frame);
    // Without an open transaction SQLite would commit each of the 100 upserts separately, and the
    // commits would dominate the frame.
    Run(begin);
    for (int i = 0; i < WritesPerFrame; ++i) {
      Kind kind = KindOf(i);
      switch (kind) {
        case Kind::IntArray:
          // The array is stored as its raw memory, 1000 ints of 4 bytes making a 4000 byte blob.
          bytes.assign(reinterpret_cast<const char*>(values.stage.data()), values.stage.size() * 4);
          break;
        case Kind::String:
          bytes = FrameValues::Text(frame, i);
          break;
        case Kind::Float:
          Assign(FrameValues::Float(frame, i));
          break;
        case Kind::Int:
          Assign(frame + i);
          break;
      }
      const std::string& key = values.keys[i];
      // SQLITE_STATIC makes SQLite keep the pointer instead of copying. That holds here because
      // the key and bytes stay unchanged until Run has executed the upsert; bytes is refilled only
      // in the next round.
      sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_int(upsert, 2, static_cast<int>(kind));
      sqlite3_bind_blob(upsert, 3, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
      Run(upsert);
    }
    Run(commit);
  }

 private:
  // One step completes these statements, as none returns rows. The reset is what lets a statement
  // be bound and run again; the bindings survive it, but each upsert replaces all three.
  static void Run(sqlite3_stmt* statement) {
    sqlite3_step(statement);
    sqlite3_reset(statement);
  }
  template <typename T>
  void Assign(T value) {
    // Copies the value's own memory, 4 bytes for an int or a float. Use it only for trivially
    // copyable types: a std::string would store its internals, not its text.
    bytes.assign(reinterpret_cast<const char*>(&value), sizeof value);
  }

  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  FrameValues values;
  std::string bytes;
  int frame = 0;
};

// Frames needs a constructor taking a TempDir and a Frame method. The directory is declared first
// and so destroyed last, after the database in it has been closed.
template <typename Frames>
void BM_FrameWrites(benchmark::State& state) {
  TempDir dir;
  Frames frames(dir);
  for (auto _ : state) frames.Frame();
}
BENCHMARK(BM_FrameWrites<StoreFrames>)->Name("BM_PrefsStoreFrameWrites");
BENCHMARK(BM_FrameWrites<RawSqliteFrames>)->Name("BM_RawSqliteFrameWrites");

void BM_PrefsStoreVsRawSqlite(benchmark::State& state) {
  TempDir dir;
  StoreFrames store(dir);
  RawSqliteFrames raw(dir);
  std::chrono::steady_clock::duration storeTime{}, rawTime{};
  // Each side counts its own frames, and both advance once per iteration, so the pair timed
  // together writes the same values.
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    store.Frame();
    auto t1 = std::chrono::steady_clock::now();
    raw.Frame();
    auto t2 = std::chrono::steady_clock::now();
    storeTime += t1 - t0;
    rawTime += t2 - t1;
  }
  // Turns a total into microseconds per frame. It reads the iteration count, so it is called after
  // the loop.
  auto micros = [&](std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(state.iterations());
  };
  state.counters["store_us"] = micros(storeTime);
  state.counters["raw_us"] = micros(rawTime);
  state.counters["ratio"] = micros(storeTime) / micros(rawTime);
  CheckReference(state, micros(storeTime) / micros(rawTime));
}
BENCHMARK(BM_PrefsStoreVsRawSqlite);

}  // namespace

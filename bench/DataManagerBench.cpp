// One busy game frame of stored writes: 100 values through the state object (three of them the
// 1000-stage lists, the rest the rows of a saved endless game and the scalar counters) and the
// store's end-of-frame commit, against the same rows written straight into SQLite with a prepared
// upsert in one transaction. Both run interleaved in one process; "ratio" is state object / SQLite.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ProductSettings.h"
#include "bench/ReferenceCheck.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace {

namespace fs = std::filesystem;
constexpr int SavedRows = 20;  // 20 rows x 4 keys, plus 3 stage lists, 4 other lists and 13 scalars = 100
constexpr int RowSlots = 9;

// Makes a new directory on each call: mkdtemp replaces the six X's in place with a unique suffix,
// so the pattern has to be a writable string. The caller removes the directory.
fs::path MakeScratchDir() {
  std::string pattern = (fs::temp_directory_path() / "bv_bench_XXXXXX").string();
  return mkdtemp(pattern.data());
}

// The frame's writes; the store's end-of-frame commit follows.
void DataManagerWrites(DataManager& dm, int frame) {
  // The slot moves on by one each frame and wraps at the list's end, while the value keeps growing
  // with the frame, so a slot gets a new number when its turn comes round again.
  int stage = frame % DataManager::maxStageNum;
  dm.SetStageStarList(stage, frame + 1);
  dm.SetStageScoreList(stage, frame + 1);
  dm.SetStageClearList(stage, frame + 1);
  dm.SetChapterStateList(frame % 50, frame);
  dm.SetCharBallList(frame % 24, frame);
  dm.SetHousingStateList(frame % 5, frame);
  dm.SetInstanceItemList(frame % 3, 1);
  // One row of nine equal numbers serves the block, special and item lists of all twenty rows; it
  // changes with the frame, whereas the row positions below are the same in every frame.
  std::vector<int> row(RowSlots, frame);
  for (int r = 0; r < SavedRows; ++r) {
    dm.SetBrickPos(r, {0, static_cast<float>(-74 * r)});
    dm.SetSaveBlock(row, r);
    dm.SetSaveSpecial(row, r);
    dm.SetSaveItems(row, r);
  }
  dm.SetCoin(1);
  dm.SetCurrentScore(frame);
  dm.SetSaveBrickPosCnt(frame);
  dm.SetSaveBrickCount(frame);
  dm.SetSaveOnemoreCnt(frame);
  dm.SetSaveFile(frame % 2 == 0);
  dm.SetSaveBrickBool(frame % 2 == 0);
  dm.SetOnemore(frame % 2 == 0);
  dm.SetTotalStarCount(frame);
  dm.SetIngameRewardScore(frame, true);
  dm.SetDailyRewardCount(frame);
  dm.SetLobbyTutoStep(frame);
  dm.SetPlaneSprite(frame);
}

// The same rows, encoded as the store encodes them, without the store around them.
class SqliteReference {
 public:
  // Sets up the table and the one prepared upsert that Put reuses, so no frame pays for parsing
  // SQL. The table must exist before the prepare, which compiles against it.
  explicit SqliteReference(const fs::path& file) {
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER, value BLOB, mac BLOB)",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs(key, type, value, mac) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(key) DO UPDATE "
                       "SET type = excluded.type, value = excluded.value, mac = excluded.mac",
                       -1, &upsert, nullptr);
    // Sizes match the index ranges used in Frame: 1000 stages, then 50, 24, 5 and 3 entries.
    lists[0].assign(1000, 0);
    lists[1].assign(1000, 0);
    lists[2].assign(1000, 0);
    lists[3].assign(50, 0);
    lists[4].assign(24, 0);
    lists[5].assign(5, 0);
    lists[6].assign(3, 0);
  }
  // The statement is finalized first, since sqlite3_close refuses to close a connection that still
  // has one.
  ~SqliteReference() {
    sqlite3_finalize(upsert);
    sqlite3_close(db);
  }

  // Puts 100 rows in one transaction: 7 lists, 20 x 4 row keys, 10 integers and 3 flags. Without
  // BEGIN and COMMIT each upsert would commit by itself.
  void Frame(int frame) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    int stage = frame % 1000;
    // Frame 1003, for example, writes 1004 into slot 3 of the three stage lists.
    lists[0][stage] = lists[1][stage] = lists[2][stage] = frame + 1;
    lists[3][frame % 50] = frame;
    lists[4][frame % 24] = frame;
    lists[5][frame % 5] = frame;
    lists[6][frame % 3] += 1;
    const char* listKeys[] = {"StageStar",    "StageScore",       "StageClear",      "stageChapterState",
                              "charBallList", "HousingStateList", "InstanceItemList"};
    // A list is written whole although one element changed, so each of the three stage lists costs
    // a blob of 1000 ints per frame.
    for (int i = 0; i < 7; ++i) Put(listKeys[i], 4, lists[i].data(), lists[i].size() * sizeof(int));
    std::vector<int> row(RowSlots, frame);
    for (int r = 0; r < SavedRows; ++r) {
      float pos[2] = {0, static_cast<float>(-74 * r)};
      Put("BlockPos" + std::to_string(r), 5, pos, sizeof pos);
      Put("blocks" + std::to_string(r), 4, row.data(), row.size() * sizeof(int));
      Put("Specials" + std::to_string(r), 4, row.data(), row.size() * sizeof(int));
      Put("Items" + std::to_string(r), 4, row.data(), row.size() * sizeof(int));
    }
    const char* intKeys[] = {"Money",
                             "CScore",
                             "PosCnt",
                             "SaveBrickCnt",
                             "OneMoreCnt",
                             "TotalStarCount",
                             "IngameRewardScore",
                             "DailyRewardCount",
                             "LobbyTutoStep",
                             "PlaneSprite"};
    for (const char* key : intKeys) Put(key, 0, &frame, sizeof frame);
    char flag = frame % 2 == 0;
    for (const char* key : {"SaveFile", "PosBool", "SetOneMore"}) Put(key, 2, &flag, 1);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }

 private:
  // Binds all four parameters, runs the upsert and resets it for the next row. SQLITE_STATIC means
  // SQLite keeps only the pointers, so key and bytes must stay alive until the step is done; a key
  // built in the call's argument lasts that long.
  void Put(const std::string& key, int type, const void* bytes, size_t size) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, type);
    sqlite3_bind_blob(upsert, 3, bytes, static_cast<int>(size), SQLITE_STATIC);
    sqlite3_bind_blob(upsert, 4, mac, sizeof mac, SQLITE_STATIC);
    sqlite3_step(upsert);
    sqlite3_reset(upsert);
  }

  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  std::vector<int> lists[7];
  unsigned char mac[32] = {};
};

// Times the two sides in turn within each iteration, so both see the same machine load, and keeps
// its own sums because the library's figure covers both together.
void BM_StoredWritesFrame(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  fs::path dir = MakeScratchDir();
  {
    // The declaration order matters: the world and its DataManager are built on the store, clock
    // and resources, so they must be destroyed before them. The block also closes both databases
    // before the directory is removed.
    auto store = std::make_unique<engine::PrefsStore>((dir / "prefs.db").string(), "bench-key");
    engine::TrustedClock clock(*store);
    engine::Resources resources(engine::Resources::FindRoot(fs::read_symlink("/proc/self/exe").parent_path(),
                                                            ProductSettings::InstalledResources));
    engine::World world;
    DataManager* dm = world.LastingScene().CreateNode("Lasting")->AddComponent<DataManager>(*store, clock, resources);
    dm->InitGameData();
    // Commits whatever the set-up wrote, so that the first timed frame doesn't carry it.
    store->Commit();
    SqliteReference reference(dir / "reference.db");

    using Clock = std::chrono::steady_clock;
    Clock::duration storeTime{}, commitTime{}, referenceTime{};
    int frame = 0;
    for (auto _ : state) {
      auto t0 = Clock::now();
      DataManagerWrites(*dm, frame);
      auto t1 = Clock::now();
      store->Commit();
      auto t2 = Clock::now();
      reference.Frame(frame);
      auto t3 = Clock::now();
      // The store's time spans setters and commit (t0 to t2); commit_us is a part of it, not an
      // addition. With 300 us in setters and 200 us in the commit, state_object_us is 500.
      storeTime += t2 - t0;
      commitTime += t2 - t1;
      referenceTime += t3 - t2;
      ++frame;
    }
    using us = std::chrono::duration<double, std::micro>;
    double storeUs = us(storeTime).count() / frame;
    double referenceUs = us(referenceTime).count() / frame;
    state.counters["state_object_us"] = storeUs;
    state.counters["sqlite_us"] = referenceUs;
    state.counters["commit_us"] = us(commitTime).count() / frame;
    state.counters["ratio"] = storeUs / referenceUs;
    CheckReference(state, storeUs / referenceUs);
  }
  fs::remove_all(dir);
  engine::Log::SetQuiet(false);
}
BENCHMARK(BM_StoredWritesFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "app/ProductSettings.h"
#include "engine/platform/PrefsStore.h"
#include "tests/helpers/ImmutableFile.h"
#include "tests/helpers/LogCapture.h"
#include "tests/helpers/TempDir.h"

using engine::PrefsStore;
using engine::Vec2;
using testing::HasSubstr;

namespace {

constexpr const char* TestKey = "test-mac-key";

class PrefsStoreTest : public testing::Test {
 protected:
  // Runs SQL straight on the file, as a player editing the database by hand would.
  void RawSql(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
  }
  int RowsOnDisk() {
    sqlite3* db = nullptr;
    sqlite3_open(dbPath.c_str(), &db);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM prefs", -1, &count, nullptr);
    int rows = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
    sqlite3_finalize(count);
    sqlite3_close(db);
    return rows;
  }

  TempDir dir;
  std::string dbPath = dir.File("prefs.db");
};

TEST_F(PrefsStoreTest, EveryTypeSurvivesCloseAndReopen) {
  std::vector<int> stage(1000);
  for (int i = 0; i < 1000; ++i) stage[i] = i * 37 - 5000;
  {
    PrefsStore store(dbPath, TestKey);
    store.SetInt("coins", -123456);
    store.SetFloat("volume", 0.35f);
    store.SetBool("sound", true);
    store.SetBool("vibrate", false);
    store.SetString("name", "Ball \xC3\xA9\xE2\x98\x85 player");
    store.SetString("empty", "");
    store.SetIntArray("stage", stage);
    store.SetIntArray("none", {});
    store.Commit();
    // Written after the last commit: the destructor's commit must carry it.
    store.SetVector2("launch", Vec2{-12.5f, 640.25f});
    store.SetInt("coins", 42);
  }
  PrefsStore store(dbPath, TestKey);
  EXPECT_EQ(store.GetInt("coins"), 42);
  EXPECT_EQ(store.GetFloat("volume"), 0.35f);
  EXPECT_TRUE(store.GetBool("sound"));
  EXPECT_FALSE(store.GetBool("vibrate", true));
  EXPECT_EQ(store.GetString("name"), "Ball \xC3\xA9\xE2\x98\x85 player");
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(store.GetString("empty", "x"), "");
  EXPECT_EQ(store.GetIntArray("stage"), stage);
  EXPECT_TRUE(store.HasKey("none"));
  EXPECT_TRUE(store.GetIntArray("none").empty());
  EXPECT_EQ(store.GetVector2("launch"), (Vec2{-12.5f, 640.25f}));
}

TEST_F(PrefsStoreTest, AnotherTypeOrAbsentKeyReadsTheDefault) {
  PrefsStore store(dbPath, TestKey);
  store.SetInt("coins", 7);
  store.SetString("label", "12");
  EXPECT_EQ(store.GetString("coins", "none"), "none");
  EXPECT_EQ(store.GetFloat("coins", 1.5f), 1.5f);
  EXPECT_TRUE(store.GetBool("coins", true));
  EXPECT_TRUE(store.GetIntArray("coins").empty());
  EXPECT_EQ(store.GetInt("label", -1), -1);
  EXPECT_EQ(store.GetVector2("label", Vec2{1, 2}), (Vec2{1, 2}));
  EXPECT_EQ(store.GetInt("missing", 99), 99);
  EXPECT_FALSE(store.HasKey("missing"));
  store.SetFloat("coins", 2.0f);  // a key may change its type
  EXPECT_EQ(store.GetInt("coins", -1), -1);
  EXPECT_EQ(store.GetFloat("coins"), 2.0f);
}

TEST_F(PrefsStoreTest, DeletesReachTheFile) {
  {
    PrefsStore store(dbPath, TestKey);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    store.Commit();
    store.DeleteKey("a");
    store.DeleteKey("never-set");
    store.SetInt("e", 5);  // written and deleted in one frame
    store.DeleteKey("e");
    store.DeleteKey("b");  // deleted and written again in one frame
    store.SetInt("b", 20);
    EXPECT_FALSE(store.HasKey("a"));
  }
  {
    PrefsStore store(dbPath, TestKey);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("e"));
    EXPECT_EQ(store.GetInt("b"), 20);
    EXPECT_EQ(store.GetInt("c"), 3);
    store.DeleteAll();
    store.SetInt("d", 4);  // written in the same frame as the wipe: must survive it
    EXPECT_FALSE(store.HasKey("b"));
    store.Commit();
  }
  EXPECT_EQ(RowsOnDisk(), 1);
  PrefsStore store(dbPath, TestKey);
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_FALSE(store.HasKey("c"));
  EXPECT_EQ(store.GetInt("d"), 4);
}

TEST_F(PrefsStoreTest, WritesAreReadFromMemoryAndReachTheFileOnlyAtCommit) {
  PrefsStore store(dbPath, TestKey);
  for (int i = 0; i < 50; ++i) store.SetInt("coins", i);  // one key written often in a frame
  store.SetString("name", "x");
  EXPECT_EQ(store.GetInt("coins"), 49);
  EXPECT_EQ(RowsOnDisk(), 0);
  store.Commit();
  EXPECT_EQ(RowsOnDisk(), 2);
}

// Each row edits the file behind the store's back; the edited record must read as absent.
struct Tampering {
  const char* name;
  const char* sql;
};
void PrintTo(const Tampering& tampering, std::ostream* out) { *out << tampering.name; }

class PrefsStoreTamperTest : public PrefsStoreTest, public testing::WithParamInterface<Tampering> {};

TEST_P(PrefsStoreTamperTest, EditedRecordReadsAsAbsentAndIsLoggedOnce) {
  {
    PrefsStore store(dbPath, TestKey);
    store.SetInt("coins", 100);
    store.SetString("name", "keep me");
  }
  RawSql(GetParam().sql);
  LogCapture log;
  PrefsStore store(dbPath, TestKey);
  EXPECT_FALSE(store.HasKey("coins"));
  EXPECT_FALSE(store.HasKey("gems"));
  EXPECT_EQ(store.GetInt("coins", -1), -1);
  EXPECT_EQ(store.GetString("name"), "keep me");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_THAT(log.lines[0], HasSubstr("failed its integrity check and is ignored"));
  // The game can write the key again, and the new record is trusted.
  store.SetInt("coins", 5);
  store.Commit();
  PrefsStore reopened(dbPath, TestKey);
  EXPECT_EQ(reopened.GetInt("coins"), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, PrefsStoreTamperTest,
    testing::Values(Tampering{"Value", "UPDATE prefs SET value = X'0F270000' WHERE key = 'coins'"},
                    Tampering{"Type", "UPDATE prefs SET type = 1 WHERE key = 'coins'"},
                    Tampering{"Mac", "UPDATE prefs SET mac = zeroblob(32) WHERE key = 'coins'"},
                    Tampering{"MissingMac", "UPDATE prefs SET mac = NULL WHERE key = 'coins'"},
                    Tampering{"RenamedKey", "UPDATE prefs SET key = 'gems' WHERE key = 'coins'"},
                    Tampering{"ForgedRow",
                              "DELETE FROM prefs WHERE key = 'coins'; INSERT INTO prefs VALUES('gems', 0, "
                              "X'FFFFFF7F', zeroblob(32))"}),
    [](const testing::TestParamInfo<Tampering>& tampering) { return tampering.param.name; });

TEST_F(PrefsStoreTest, AnotherMacKeyTrustsNothing) {
  { PrefsStore(dbPath, TestKey).SetInt("coins", 100); }
  LogCapture log;
  PrefsStore store(dbPath, "another key");
  EXPECT_FALSE(store.HasKey("coins"));
  EXPECT_EQ(log.lines.size(), 1u);
}

// The player's file is never lost: it is kept beside the new store, byte for byte, under a dated name.
TEST_F(PrefsStoreTest, ANonDatabaseFileIsKeptAsideAndANewStoreStarts) {
  std::string junk(5000, 'x');
  std::ofstream(dbPath, std::ios::binary) << junk;
  std::optional<PrefsStore::Recovery> recovery;
  {
    LogCapture log;
    PrefsStore store(dbPath, TestKey);
    ASSERT_TRUE(store.LastRecovery());
    recovery = store.LastRecovery();
    EXPECT_THAT(recovery->damage, HasSubstr(dbPath));
    EXPECT_THAT(recovery->damage, HasSubstr("not a database"));
    EXPECT_EQ(recovery->recordsRecovered, 0u);
    EXPECT_THAT(recovery->keptAs, testing::StartsWith(dbPath + ".damaged-"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], HasSubstr(recovery->keptAs));
    store.SetInt("coins", 5);
  }
  std::ifstream in(recovery->keptAs, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), junk);
  PrefsStore reopened(dbPath, TestKey);
  EXPECT_FALSE(reopened.LastRecovery());
  EXPECT_EQ(reopened.GetInt("coins"), 5);
}

TEST_F(PrefsStoreTest, AMissingFolderIsReported) {
  std::string path = dir.File("no/such/folder/prefs.db");
  EXPECT_THAT([&] { PrefsStore store(path, TestKey); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr(path)));
}

// A commit that fails keeps its changes, names the reason once, and is not tried again before its wait
// is over; the next commit after that writes everything.
TEST_F(PrefsStoreTest, AFailedSaveIsNamedAndTriedAgainLater) {
  int64_t now = 0;
  PrefsStore store(dbPath, TestKey, [&now] { return now; });
  store.SetInt("coins", 1);
  store.Commit();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(dbPath.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  store.SetInt("coins", 2);
  store.Commit();
  EXPECT_EQ(store.SaveProblem(), "another program holds the file");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_THAT(log.lines[0], HasSubstr(dbPath));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  now = 999;  // still waiting: nothing is tried
  store.Commit();
  EXPECT_EQ(store.SaveProblem(), "another program holds the file");
  EXPECT_EQ(PrefsStore(dbPath, TestKey).GetInt("coins"), 1);
  now = 1000;
  store.Commit();
  EXPECT_EQ(store.SaveProblem(), "");
  EXPECT_EQ(PrefsStore(dbPath, TestKey).GetInt("coins"), 2);
  EXPECT_EQ(log.lines.size(), 2u);  // and that saving works again
}

// A disk that refuses to write more (here the file size limit, as a quota would): the frame's writes
// stay queued and the store says so; once there is room again, the next try writes them.
TEST_F(PrefsStoreTest, ADiskThatRefusesWritesKeepsTheChangesForLater) {
  int64_t now = 0;
  PrefsStore store(dbPath, TestKey, [&now] { return now; });
  store.SetInt("coins", 1);
  store.Commit();
  // Files may grow no further than a little past their size.
  struct sigaction ignore {
  }, before{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &before);
  rlimit limit{}, saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  limit = saved;
  limit.rlim_cur = static_cast<rlim_t>(std::filesystem::file_size(dbPath + "-wal") + 100);
  setrlimit(RLIMIT_FSIZE, &limit);
  store.SetIntArray("stage", std::vector<int>(1000, 3));
  store.Commit();
  const std::string problem = store.SaveProblem();
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &before, nullptr);
  EXPECT_EQ(problem, "the disk reports an error");
  now = 1000;
  store.Commit();
  EXPECT_EQ(store.SaveProblem(), "");
  EXPECT_EQ(PrefsStore(dbPath, TestKey).GetIntArray("stage"), std::vector<int>(1000, 3));
}

// A file the game may not write still plays: its progress reads, and the reason is known at once.
TEST_F(PrefsStoreTest, AFileThatCannotBeWrittenOpensForReadingAndSaysSo) {
  { PrefsStore(dbPath, TestKey).SetInt("coins", 100); }
  ImmutableFile locked(dbPath);
  if (!locked.Held()) GTEST_SKIP() << "files cannot be made immutable here";
  LogCapture log;
  PrefsStore store(dbPath, TestKey);
  EXPECT_EQ(store.GetInt("coins"), 100);
  EXPECT_EQ(store.SaveProblem(), "the file is read-only");
  store.SetInt("coins", 200);
  for (int frame = 0; frame < 100; ++frame) store.Commit();
  EXPECT_EQ(store.SaveProblem(), "the file is read-only");
  EXPECT_LE(log.lines.size(), 2u);  // opening read-only, and the first failed commit
  EXPECT_EQ(store.GetInt("coins"), 200);
}

TEST(PrefsStoreKey, ComesFromTheEnvironmentWhenSet) {
  const char* outer = std::getenv("BRICKVOLLEY_STORE_KEY");
  std::optional<std::string> saved = outer ? std::optional<std::string>(outer) : std::nullopt;
  unsetenv("BRICKVOLLEY_STORE_KEY");
  std::string builtIn = ProductSettings::StoreKey();
  EXPECT_FALSE(builtIn.empty());
  setenv("BRICKVOLLEY_STORE_KEY", "", 1);
  EXPECT_EQ(ProductSettings::StoreKey(), builtIn);
  setenv("BRICKVOLLEY_STORE_KEY", "from-env", 1);
  EXPECT_EQ(ProductSettings::StoreKey(), "from-env");
  if (saved) {
    setenv("BRICKVOLLEY_STORE_KEY", saved->c_str(), 1);
  } else {
    unsetenv("BRICKVOLLEY_STORE_KEY");
  }
}

}  // namespace

// The store's backups and what comes back from them: a store that is lost, cut to nothing, damaged
// or edited comes back from itself and its two rotated copies; a restore stopped at any step, or one
// that meets a full disk, never leaves the player with less than before.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/FolderLock.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/TrustedClock.h"
#include "tests/helpers/FileBytes.h"
#include "tests/helpers/LogCapture.h"
#include "tests/helpers/SmallDisk.h"
#include "tests/helpers/TempDir.h"

using engine::PrefsStore;

namespace {

namespace fs = std::filesystem;

constexpr const char* Key = "test-mac-key";

std::vector<int> Stars(int seed) {
  std::vector<int> stars(1000);
  for (int i = 0; i < 1000; ++i) stars[static_cast<size_t>(i)] = (i * 7 + seed) % 4;
  return stars;
}

// A game's progress at "time" `t` of the trusted clock.
void Progress(PrefsStore& store, int t) {
  store.SetInt("Money", 100 + t);
  store.SetIntArray("StageStar", Stars(t));
  store.SetString(engine::TrustedClock::StoreKey, std::to_string(1'800'000'000 + t));
}

void ExpectProgress(const PrefsStore& store, int t) {
  EXPECT_EQ(store.GetInt("Money"), 100 + t);
  EXPECT_EQ(store.GetIntArray("StageStar"), Stars(t));
}

std::vector<std::string> Named(const fs::path& folder, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(prefix)) names.push_back(entry.path().filename().string());
  }
  return names;
}

class PrefsStoreBackupTest : public testing::Test {
 protected:
  // Progress 1 and 2 in the backups, 3 in the store.
  void ThreeGames() {
    PrefsStore store(dbPath, Key);
    for (int t = 1; t <= 3; ++t) {
      Progress(store, t);
      if (t < 3) {
        ASSERT_TRUE(store.Backup());
      }
    }
  }

  TempDir dir;
  std::string dbPath = dir.File("prefs.db");
  LogCapture log;
};

TEST_F(PrefsStoreBackupTest, TwoBackupsAreKeptTheNewestFirst) {
  {
    PrefsStore store(dbPath, Key);
    for (int t = 1; t <= 3; ++t) {
      Progress(store, t);
      ASSERT_TRUE(store.Backup());
    }
  }
  EXPECT_FALSE(fs::exists(dbPath + ".backup3"));
  EXPECT_TRUE(Named(dir.Path(), "prefs.db.backup-new").empty());
  for (int n : {1, 2}) {
    fs::copy_file(dbPath + ".backup" + std::to_string(n), dir.File("copy"), fs::copy_options::overwrite_existing);
    PrefsStore copy(dir.File("copy"), Key);
    EXPECT_FALSE(copy.LastRecovery());
    ExpectProgress(copy, 4 - n);
  }
}

// Each kind of loss comes back from the newest backup, and the player hears how much came back.
struct Loss {
  const char* name;
  void (*apply)(const std::string& dbPath);
};
void PrintTo(const Loss& loss, std::ostream* out) { *out << loss.name; }

class PrefsStoreLossTest : public PrefsStoreBackupTest, public testing::WithParamInterface<Loss> {};

TEST_P(PrefsStoreLossTest, TheNewestBackupBringsTheProgressBack) {
  {
    PrefsStore store(dbPath, Key);
    Progress(store, 1);
    ASSERT_TRUE(store.Backup());
    Progress(store, 2);
    ASSERT_TRUE(store.Backup());
  }
  GetParam().apply(dbPath);
  {
    PrefsStore store(dbPath, Key);
    ASSERT_TRUE(store.LastRecovery());
    EXPECT_GT(store.LastRecovery()->fromBackups, 0u);
    EXPECT_TRUE(store.SaveProblem().empty());
    ExpectProgress(store, 2);
  }
  PrefsStore reopened(dbPath, Key);
  EXPECT_FALSE(reopened.LastRecovery());
  ExpectProgress(reopened, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PrefsStoreLossTest,
    testing::Values(Loss{"Missing", [](const std::string& p) { fs::remove(p); }},
                    Loss{"ZeroBytes", [](const std::string& p) { WriteBytes(p, ""); }},
                    Loss{"OneByte", [](const std::string& p) { WriteBytes(p, "S"); }},
                    // One bit of the star list flips: its record fails its MAC, the file is intact.
                    Loss{"OneBitOfAList",
                         [](const std::string& p) {
                           std::string file = ReadBytes(p);
                           const std::vector<int> stars = Stars(2);
                           const std::string bytes(reinterpret_cast<const char*>(stars.data()), 64);
                           const size_t at = file.find(bytes);
                           ASSERT_NE(at, std::string::npos);
                           file[at + 5] ^= 0x10;
                           WriteBytes(p, file);
                         }}),
    [](const testing::TestParamInfo<Loss>& loss) { return loss.param.name; });

// Of each key the newest value wins: what still reads of a damaged store is newer than its backups,
// and the backups fill in what it lost.
TEST_F(PrefsStoreBackupTest, WhatStillReadsOfTheStoreWinsAndTheBackupsFillIn) {
  ThreeGames();
  std::string file = ReadBytes(dbPath);
  // The page with the star list is lost; "Money" (on another page) still reads.
  const std::vector<int> stars = Stars(3);
  const size_t at = file.find(std::string(reinterpret_cast<const char*>(stars.data()), 64));
  ASSERT_NE(at, std::string::npos);
  std::fill_n(file.begin() + static_cast<std::ptrdiff_t>(at / 4096 * 4096), 4096, '\xAA');
  std::fill_n(file.begin(), 100, '\0');
  WriteBytes(dbPath, file);
  fs::remove(dbPath + "-wal");

  PrefsStore store(dbPath, Key);
  ASSERT_TRUE(store.LastRecovery());
  EXPECT_EQ(store.GetInt("Money"), 103);
  EXPECT_EQ(store.GetIntArray("StageStar"), Stars(2));
  EXPECT_EQ(ReadBytes(store.LastRecovery()->keptAs), file);
}

// A restore stopped at any of its steps (a kill, a power cut) leaves a store that the next start
// opens with all of the progress, and the damaged file kept.
class PrefsStoreStoppedRestoreTest : public PrefsStoreBackupTest, public testing::WithParamInterface<const char*> {};

TEST_P(PrefsStoreStoppedRestoreTest, TheNextStartFinishesIt) {
  ThreeGames();
  std::string file = ReadBytes(dbPath);
  std::fill_n(file.begin(), 100, '\0');  // the header only: every record still reads
  WriteBytes(dbPath, file);
  const std::string step = GetParam();
  const pid_t child = fork();
  if (child == 0) {
    PrefsStore::SetStepHook([&step](std::string_view at) {
      if (at == step) _exit(0);
    });
    PrefsStore store(dbPath, Key);
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the restore never reached '" << step << "'";

  PrefsStore store(dbPath, Key);
  ExpectProgress(store, 3);
  EXPECT_TRUE(store.SaveProblem().empty());
  const std::vector<std::string> kept = Named(dir.Path(), "prefs.db.damaged-");
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(ReadBytes(dir.Path() / kept.front()), file);
  EXPECT_TRUE(Named(dir.Path(), "prefs.db.restoring").empty());
  PrefsStore again(dbPath, Key);
  EXPECT_FALSE(again.LastRecovery());
  ExpectProgress(again, 3);
}

INSTANTIATE_TEST_SUITE_P(Steps, PrefsStoreStoppedRestoreTest,
                         testing::Values("written", "kept", "log removed", "in place"),
                         [](const testing::TestParamInfo<const char*>& step) {
                           std::string name = step.param;
                           std::erase(name, ' ');
                           return name;
                         });

// With no room for the restored file the damaged one stays as it is, the game plays from what came
// back and says it cannot save; once there is room, the next start restores it.
TEST_F(PrefsStoreBackupTest, AFullDiskLeavesTheDamagedFileAndPlaysFromWhatCameBack) {
  SmallDisk disk(1024);
  if (!disk.Mounted()) GTEST_SKIP() << "no disk of its own can be mounted here";
  const std::string onDisk = disk.File("prefs.db");
  {
    PrefsStore store(onDisk, Key);
    Progress(store, 1);
    ASSERT_TRUE(store.Backup());
    Progress(store, 2);
  }
  std::string file = ReadBytes(onDisk);
  std::fill_n(file.begin(), 100, '\0');
  WriteBytes(onDisk, file);
  disk.Fill();
  {
    PrefsStore store(onDisk, Key);
    ASSERT_TRUE(store.LastRecovery());
    ExpectProgress(store, 2);
    EXPECT_EQ(store.SaveProblem(), "the disk is full");
    store.SetInt("Money", 5);
  }
  EXPECT_EQ(ReadBytes(onDisk), file);
  EXPECT_TRUE(Named(disk.Path(), "prefs.db.damaged-").empty());
  EXPECT_TRUE(Named(disk.Path(), "prefs.db.restoring").empty());
  disk.Empty();
  PrefsStore store(onDisk, Key);
  ExpectProgress(store, 2);
  EXPECT_TRUE(store.SaveProblem().empty());
  EXPECT_EQ(Named(disk.Path(), "prefs.db.damaged-").size(), 1u);
}

// A store on a disk that is full, or read-only, at the start plays from its progress and says why
// nothing can be saved.
TEST_F(PrefsStoreBackupTest, AFullOrReadOnlyDiskAtTheStartPlaysFromTheProgress) {
  SmallDisk disk(1024);
  if (!disk.Mounted()) GTEST_SKIP() << "no disk of its own can be mounted here";
  const std::string onDisk = disk.File("prefs.db");
  {
    PrefsStore store(onDisk, Key);
    Progress(store, 4);
  }
  disk.Fill();
  {
    PrefsStore store(onDisk, Key);
    ExpectProgress(store, 4);
    store.SetInt("Money", 1);
    store.Flush();
    EXPECT_EQ(store.SaveProblem(), "the disk is full");
  }
  disk.Empty();
  ASSERT_TRUE(disk.SetReadOnly(true));
  {
    PrefsStore store(onDisk, Key);
    ExpectProgress(store, 4);
    EXPECT_EQ(store.SaveProblem(), "the disk is read-only");
  }
  ASSERT_TRUE(disk.SetReadOnly(false));
  PrefsStore store(onDisk, Key);
  ExpectProgress(store, 4);
}

// The log is folded back often: a long session of large frames keeps it within a few times the store.
TEST_F(PrefsStoreBackupTest, TheLogStaysSmall) {
  PrefsStore store(dbPath, Key);
  for (int frame = 0; frame < 400; ++frame) {
    for (int list = 0; list < 6; ++list) store.SetIntArray("list" + std::to_string(list), Stars(frame + list));
    store.Commit();
  }
  const uintmax_t storeBytes = fs::file_size(dbPath), logBytes = fs::file_size(dbPath + "-wal");
  EXPECT_LE(logBytes, 3 * storeBytes + 65536) << storeBytes;
}

// One game at a time on a data folder.
TEST(FolderLock, ASecondHolderFindsItTaken) {
  TempDir dir;
  std::optional<engine::FolderLock> first(std::in_place, dir.Path() / "lock");
  EXPECT_FALSE(first->TakenByAnother());
  EXPECT_TRUE(engine::FolderLock(dir.Path() / "lock").TakenByAnother());
  first.reset();
  EXPECT_FALSE(engine::FolderLock(dir.Path() / "lock").TakenByAnother());
}

}  // namespace

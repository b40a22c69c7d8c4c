// A damaged store file is set aside, byte for byte, under a dated name, and every record that still
// reads and passes its MAC starts a new file; none that fails its MAC comes back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/PrefsSalvage.h"
#include "engine/platform/PrefsStore.h"
#include "tests/helpers/FileBytes.h"
#include "tests/helpers/LogCapture.h"
#include "tests/helpers/TempDir.h"

using engine::PrefsStore;

namespace {

namespace fs = std::filesystem;

constexpr const char* RecoveryKey = "test-mac-key";
constexpr size_t PageSize = 4096;

class PrefsStoreRecoveryTest : public testing::Test {
 protected:
  // What a game leaves in its store: many small values and the long stage lists, one of them long
  // enough to run over several pages.
  void Fill(PrefsStore& store) {
    for (int i = 0; i < 80; ++i) {
      std::vector<int> list{i, i * 3, -i};
      written["k" + std::to_string(i)] = list;
      store.SetIntArray("k" + std::to_string(i), list);
    }
    for (int n : {1000, 1000, 1000, 3000}) {
      std::vector<int> list(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) list[static_cast<size_t>(i)] = (i * 7919 + n) % 1013;
      std::string key = "list" + std::to_string(written.size());
      written[key] = list;
      store.SetIntArray(key, list);
    }
  }

  // Each recovered record holds what was written under its key, and the new file opens cleanly.
  void ExpectRecoveredIntact(PrefsStore& store) {
    for (const auto& [key, list] : written) {
      if (store.HasKey(key)) {
        EXPECT_EQ(store.GetIntArray(key), list) << key;
      }
    }
    const size_t recovered = store.LastRecovery()->recordsRecovered;
    PrefsStore reopened(dbPath.string(), RecoveryKey);
    EXPECT_FALSE(reopened.LastRecovery());
    EXPECT_EQ(reopened.TrustedAtOpen(), recovered);
  }

  size_t Held(const PrefsStore& store) const {
    size_t n = 0;
    for (const auto& entry : written) {
      if (store.HasKey(entry.first)) ++n;
    }
    return n;
  }

  TempDir dir;
  fs::path dbPath = dir.Path() / "prefs.db";
  std::map<std::string, std::vector<int>> written;
};

struct Damage {
  const char* name;
  void (*apply)(std::string& file);
  // Records that must come back, of the 84 written.
  size_t atLeast, atMost;
};
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class PrefsStoreDamageTest : public PrefsStoreRecoveryTest, public testing::WithParamInterface<Damage> {};

TEST_P(PrefsStoreDamageTest, WhatStillReadsStartsANewStore) {
  {
    PrefsStore store(dbPath.string(), RecoveryKey);
    Fill(store);
  }
  std::string file = ReadBytes(dbPath);
  ASSERT_GT(file.size(), 6 * PageSize);
  GetParam().apply(file);
  WriteBytes(dbPath, file);

  LogCapture log;
  PrefsStore store(dbPath.string(), RecoveryKey);
  ASSERT_TRUE(store.LastRecovery());
  const PrefsStore::Recovery& recovery = *store.LastRecovery();
  EXPECT_EQ(ReadBytes(recovery.keptAs), file);
  EXPECT_THAT(recovery.keptAs, testing::StartsWith(dbPath.string() + ".damaged-"));
  EXPECT_EQ(recovery.recordsRecovered, Held(store));
  EXPECT_GE(recovery.recordsRecovered, GetParam().atLeast);
  EXPECT_LE(recovery.recordsRecovered, GetParam().atMost);
  EXPECT_TRUE(store.SaveProblem().empty());
  ExpectRecoveredIntact(store);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsStoreDamageTest,
    testing::Values(Damage{"CutShort", [](std::string& f) { f.resize(20000); }, 60, 83},
                    // The table page that holds "k40" (and more of the small records) is lost.
                    Damage{"PageOverwritten",
                           [](std::string& f) {
                             for (size_t page = PageSize; page < f.size(); page += PageSize) {
                               if (f[page] != '\x0D' || f.substr(page, PageSize).find("k40") == std::string::npos)
                                 continue;
                               std::fill_n(f.begin() + static_cast<std::ptrdiff_t>(page), PageSize, '\xAA');
                             }
                           },
                           4, 83},
                    // Only the file's header and its table of tables are lost.
                    Damage{"HeaderOverwritten", [](std::string& f) { std::fill_n(f.begin(), 100, '\0'); }, 84, 84}),
    [](const testing::TestParamInfo<Damage>& damage) { return damage.param.name; });

// A game killed after its commits leaves them in the write-ahead log: they are read from there when
// the file itself no longer reads.
TEST_F(PrefsStoreRecoveryTest, RecordsStillInTheLogAreFound) {
  std::string log;
  {
    PrefsStore store(dbPath.string(), RecoveryKey);
    Fill(store);
    store.Flush();
    log = ReadBytes(dir.Path() / "prefs.db-wal");  // as a kill at this moment leaves it
  }
  ASSERT_GT(log.size(), 6 * PageSize);
  std::map<std::string, std::string> found;
  for (const auto& record : engine::PrefsSalvage(std::string(PageSize, 'x'), log).Records()) {
    found[record.key] = record.value;
  }
  EXPECT_EQ(found.size(), written.size());
  for (const auto& [key, list] : written) {
    EXPECT_EQ(found[key], std::string(reinterpret_cast<const char*>(list.data()), list.size() * sizeof(int))) << key;
  }
}

// A record forged into the damaged file, or one written with another key, does not come back.
TEST_F(PrefsStoreRecoveryTest, RecordsThatFailTheirMacStayOut) {
  {
    PrefsStore store(dbPath.string(), RecoveryKey);
    Fill(store);
    store.SetInt("coins", 100);
  }
  {
    PrefsStore other(dbPath.string(), "another key");
    other.SetInt("gems", 5);
  }
  std::string file = ReadBytes(dbPath);
  // The value of "coins" (100, little-endian) becomes 9999 behind the MAC's back.
  const std::string hundred("\x64\x00\x00\x00", 4);
  size_t at = file.find(std::string("coins") + hundred);
  ASSERT_NE(at, std::string::npos);
  file.replace(at + 5, 4, std::string("\x0F\x27\x00\x00", 4));
  std::fill_n(file.begin(), 100, '\0');
  WriteBytes(dbPath, file);

  PrefsStore store(dbPath.string(), RecoveryKey);
  ASSERT_TRUE(store.LastRecovery());
  EXPECT_FALSE(store.HasKey("coins"));
  EXPECT_FALSE(store.HasKey("gems"));
  EXPECT_EQ(Held(store), written.size());
}

}  // namespace

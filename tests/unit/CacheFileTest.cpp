/*
 * Writes cache files into temporary folders and reads them back whole, stale, damaged and after
 * competing writes. Read has two ways of giving nothing: quietly, when the file is absent or has
 * another key, and with a problem text, when its content is damaged. The Writer and Reader pair is
 * tested in memory, where values must be read in the order they were put.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/CacheFile.h"
#include "tests/helpers/ScopedEnv.h"
#include "tests/helpers/TempDir.h"

using engine::CacheFile;

namespace {

std::vector<uint8_t> Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
void Put(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST(CacheFile, GivesBackWhatWasWrittenUnderTheSameKeyOnly) {
  TempDir dir;
  // The folder "deeper" does not exist yet; Write has to create it.
  const auto file = dir.Path() / "deeper" / "thing.cache";
  const std::vector<uint8_t> payload = {1, 2, 3, 250, 0, 7, 9, 9, 9, 9, 1};
  ASSERT_TRUE(CacheFile::Write(file, "v1", payload));
  std::string problem;
  EXPECT_EQ(CacheFile::Read(file, "v1", problem), payload);
  EXPECT_EQ(problem, "");
  // Another version's file is stale, not damaged: nothing, quietly.
  EXPECT_FALSE(CacheFile::Read(file, "v2", problem));
  EXPECT_EQ(problem, "");
  EXPECT_FALSE(CacheFile::Read(dir.Path() / "none", "v1", problem));
  EXPECT_EQ(problem, "");
  // Nothing of the temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

TEST(CacheFile, NamesEveryKindOfDamage) {
  TempDir dir;
  const auto file = dir.Path() / "thing.cache";
  std::vector<uint8_t> payload(1000);
  // The cast wraps at 256, so i = 37 gives 259 - 256 = 3 and the payload is not one repeated
  // value.
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 7);
  ASSERT_TRUE(CacheFile::Write(file, "key", payload));
  const std::vector<uint8_t> good = Bytes(file);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases = {{"empty", {}}, {"cut short", {good.begin(), good.end() - 100}}, {"one byte longer", good}};
  cases[2].bytes.push_back(0);
  // Each offset starts from a fresh copy of the good bytes, so a case holds a single changed bit.
  // XOR with 0x10 always alters the byte, whatever it was.
  for (size_t at : {size_t{3}, size_t{14}, size_t{500}, good.size() - 1}) {
    Case flipped{"a byte flipped", good};
    flipped.bytes[at] ^= 0x10;
    cases.push_back(flipped);
  }
  for (const Case& c : cases) {
    Put(file, c.bytes);
    // A new string for each case, so that an earlier case's message cannot satisfy the check.
    std::string problem;
    EXPECT_FALSE(CacheFile::Read(file, "key", problem)) << c.what;
    EXPECT_NE(problem, "") << c.what;
  }
}

TEST(CacheFile, FolderFollowsTheCacheVariableThenHome) {
  {
    // The block ends this override before the same variable is set again below. Only the path
    // built from HOME gets ".cache" added.
    ScopedEnv cache("XDG_CACHE_HOME", "/somewhere/cache");
    EXPECT_EQ(CacheFile::Folder("game"), "/somewhere/cache/game");
  }
  ScopedEnv cache("XDG_CACHE_HOME", "");
  ScopedEnv home("HOME", "/home/player");
  EXPECT_EQ(CacheFile::Folder("game"), "/home/player/.cache/game");
}

TEST(CacheFile, ReaderRefusesToReadPastTheEnd) {
  CacheFile::Writer w;
  w.Put(int32_t{5});
  w.PutString("abc");
  CacheFile::Reader r(w.bytes);
  int32_t five = 0;
  std::string abc;
  ASSERT_TRUE(r.Get(five) && r.GetString(abc));
  EXPECT_EQ(five, 5);
  EXPECT_EQ(abc, "abc");
  EXPECT_TRUE(r.AtEnd());
  uint8_t more;
  EXPECT_FALSE(r.Get(more));
  // All bytes were consumed, yet the failed Get turns AtEnd false, so a check of AtEnd after the
  // last read also catches an earlier failed one.
  EXPECT_FALSE(r.AtEnd());
  // A string whose length runs past the end.
  CacheFile::Writer lying;
  lying.Put(uint32_t{1000});
  CacheFile::Reader r2(lying.bytes);
  EXPECT_FALSE(r2.GetString(abc));
}

// Writes at once from two threads of one run (the first start's and a resize's) each put a whole
// file in place: the file read afterwards is one of the two, never a mix or a cut.
TEST(CacheFile, WritesAtOnceEachLeaveAWholeFile) {
  TempDir dir;
  const auto file = dir.Path() / "thing.cache";
  // Different lengths and fill bytes, so a cut or mixed file equals neither payload.
  const std::vector<uint8_t> a(300000, 0xaa), b(200000, 0xbb);
  bool allWritten = true;
  std::thread other([&] {
    // Write stands left of &&, so all 20 rounds write even after one has failed. Each thread has
    // its own flag, as sharing one would be a data race.
    for (int i = 0; i < 20; ++i) allWritten = CacheFile::Write(file, "key", a) && allWritten;
  });
  bool mineWritten = true;
  for (int i = 0; i < 20; ++i) mineWritten = CacheFile::Write(file, "key", b) && mineWritten;
  // Joined before allWritten is read, and before any assertion that could leave the test while the
  // thread is still joinable, which would end the program.
  other.join();
  EXPECT_TRUE(allWritten && mineWritten);
  std::string problem;
  const auto read = CacheFile::Read(file, "key", problem);
  ASSERT_TRUE(read) << problem;
  EXPECT_TRUE(*read == a || *read == b);
  // After 40 writes only the cache file itself may remain, with no temporary file from either
  // thread.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

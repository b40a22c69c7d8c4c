// Reads that refuse what is no small regular file before a byte is read, and whole-file writes whose
// leftovers a later start removes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/CacheFile.h"
#include "engine/platform/DiskFile.h"
#include "tests/helpers/FileBytes.h"
#include "tests/helpers/TempDir.h"

using engine::DiskFile;

namespace {

namespace fs = std::filesystem;

// A process id that names no running process: a child that has ended and been waited for.
pid_t EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST(DiskFile, WhatIsNoSmallRegularFileIsRefusedAtOnce) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0644), 0);
  WriteBytes(dir.File("large"), std::string(5000, 'x'));
  WriteBytes(dir.File("small"), "hello");
  struct Case {
    std::string file;
    std::string problem;
  };
  const auto start = std::chrono::steady_clock::now();
  for (const Case& c :
       {Case{dir.File("fifo"), "it is not a regular file"}, Case{"/dev/zero", "it is not a regular file"},
        Case{dir.Path().string(), "it is a folder, not a file"},
        Case{dir.File("large"), "it is larger than 4096 bytes"}, Case{dir.File("none"), ""}}) {
    std::string problem = "stale";
    EXPECT_FALSE(DiskFile::Read(c.file, 4096, problem)) << c.file;
    EXPECT_EQ(problem, c.problem) << c.file;
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  std::string problem;
  EXPECT_EQ(DiskFile::Read(dir.File("small"), 5, problem), "hello");
  EXPECT_EQ(problem, "");
}

TEST(DiskFile, ReplacesAFileWholeAndLeavesNoTemporaryFile) {
  TempDir dir;
  WriteBytes(dir.File("kept.json"), "old");
  ASSERT_TRUE(DiskFile::Replace(dir.File("kept.json"), "new text"));
  EXPECT_EQ(ReadBytes(dir.File("kept.json")), "new text");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
  fs::create_directory(dir.File("folder"));
  EXPECT_FALSE(DiskFile::Replace(dir.File("folder"), "text"));
  EXPECT_TRUE(fs::is_directory(dir.File("folder")));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);
}

// A run killed while it writes a cache file leaves its temporary file; the next start removes it, and
// only the leftovers of runs that have ended.
TEST(DiskFile, AStartRemovesWhatAKilledWriteLeft) {
  TempDir dir;
  const fs::path cache = dir.Path() / "sprites.atlas";
  const std::vector<uint8_t> large(size_t{64} << 20, 0x5a);
  const pid_t writer = fork();
  if (writer == 0) {
    for (;;) engine::CacheFile::Write(cache, "v1", large);
  }
  // Killed as soon as its temporary file shows.
  bool seen = false;
  for (int i = 0; i < 5000 && !seen; ++i) {
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
      seen = seen || entry.path().filename().string().find(DiskFile::kTemporaryMark) != std::string::npos;
    }
    if (!seen) usleep(1000);
  }
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);
  ASSERT_TRUE(seen) << "the writer wrote no temporary file";
  const fs::path running = DiskFile::TemporaryBeside(dir.Path() / "sounds.cache");  // this process's own
  WriteBytes(running, "being written");
  fs::path ended = cache;
  ended += std::string(DiskFile::kTemporaryMark) + std::to_string(EndedProcess()) + "-1";
  WriteBytes(ended, "left");

  EXPECT_GE(DiskFile::RemoveLeftovers(dir.Path()), 2);
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "sprites.atlas" || entry.path() == running) << name;
  }
  std::string problem;
  if (fs::exists(cache)) {
    EXPECT_EQ(engine::CacheFile::Read(cache, "v1", problem), large);
  }
  EXPECT_EQ(problem, "");
}

}  // namespace

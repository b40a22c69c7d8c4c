// Kills a process that is busy committing frames to a store and checks that every frame it reported
// as committed is there, intact, after each kill.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "app/ProductSettings.h"
#include "engine/platform/PrefsStore.h"
#include "tests/helpers/LogCapture.h"
#include "tests/helpers/PrefsWriterFrames.h"
#include "tests/helpers/TempDir.h"

extern char** environ;

namespace {

// Runs prefs_writer on `dbPath` for about `runFor`, kills it with SIGKILL and returns the last frame
// number it printed (0 when none).
int RunWriterAndKill(const std::string& dbPath, std::chrono::milliseconds runFor) {
  std::string helper = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "prefs_writer").string();
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe failed";
    return 0;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::string path = dbPath;
  char* argv[] = {helper.data(), path.data(), nullptr};
  pid_t child = -1;
  int spawned = posix_spawn(&child, helper.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    ADD_FAILURE() << "cannot start " << helper;
    return 0;
  }

  std::string received;
  char buffer[4096];
  auto readSome = [&](int timeoutMs) {
    pollfd fd{out[0], POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0) return false;
    ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) return false;
    received.append(buffer, static_cast<size_t>(n));
    return true;
  };
  auto deadline = std::chrono::steady_clock::now() + runFor;
  while (std::chrono::steady_clock::now() < deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    readSome(static_cast<int>(std::max<int64_t>(1, left.count())));
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";
  while (readSome(0)) {
  }
  close(out[0]);

  // Only complete lines count: a frame number cut off by the kill was not reported.
  size_t lastNewline = received.rfind('\n');
  if (lastNewline == std::string::npos || lastNewline == 0) return 0;
  size_t lineStart = received.rfind('\n', lastNewline - 1);
  lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
  return std::stoi(received.substr(lineStart, lastNewline - lineStart));
}

TEST(PrefsStoreCrash, EveryReportedCommitSurvivesSigkill) {
  TempDir dir;
  std::string dbPath = dir.File("prefs.db");
  std::mt19937 random(20261223);
  std::uniform_int_distribution<int> runMillis(5, 150);
  int reported = 0;
  for (int round = 0; round < 25; ++round) {
    int printed = RunWriterAndKill(dbPath, std::chrono::milliseconds(runMillis(random)));
    if (printed > 0) reported = printed;
    LogCapture log;
    engine::PrefsStore store(dbPath, ProductSettings::StoreKey());
    int frame = store.GetInt("frame");
    // The kill may land between a commit and its line, so one unreported frame is fine.
    ASSERT_GE(frame, reported) << "round " << round << " lost committed frames";
    ASSERT_LE(frame, reported + 1) << "round " << round;
    ASSERT_EQ(PrefsWriterFrames::Mismatch(store, frame), "") << "round " << round << ", frame " << frame;
    ASSERT_TRUE(log.lines.empty()) << log.lines.front();
    reported = frame;
  }
  EXPECT_GT(reported, 100) << "the writer barely ran; the test proves little";
}

}  // namespace

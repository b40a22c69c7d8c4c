// The saved progress as runs of the real game meet it: one copy at a time on a data folder, a small
// disk through games of every mode, the progress restored from the backup, odd files in the data
// folder, and runs stopped by a signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "app/ProductSettings.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/PrefsStore.h"
#include "tests/helpers/BackgroundProcess.h"
#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/FileBytes.h"
#include "tests/helpers/ScopedEnv.h"
#include "tests/helpers/SmallDisk.h"
#include "tests/helpers/TempDir.h"
#include "tests/helpers/XvfbDisplay.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Waits until a game holds the data folder's lock; false when none does within a few seconds.
bool HeldByAGame(const fs::path& dataDir) {
  for (int i = 0; i < 300; ++i) {
    if (engine::FolderLock(dataDir / ProductSettings::LockFileName).TakenByAnother()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

// A long headless run the test stops with SIGTERM; its exit code.
class LongRun {
 public:
  explicit LongRun(std::vector<std::string> args) {
    pid = fork();
    if (pid != 0) return;
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    dup2(devNull, 2);
    const std::string game = BuiltProgram("brickvolley").string();
    std::vector<char*> argv{const_cast<char*>(game.c_str())};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(game.c_str(), argv.data());
    _exit(127);
  }
  int Stop(int signal) {
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }

 private:
  pid_t pid = -1;
};

TEST(SavedProgressRun, ASecondCopyOnTheSameFolderIsTurnedAwayAndTheFirstKeepsItsProgress) {
  TempDir dir;
  const std::string data = dir.File("data");
  LongRun first({"--headless", "--autoplay", "classic", "--games", "1000", "--data-dir", data});
  ASSERT_TRUE(HeldByAGame(data));
  ChildResult second = RunChild(BuiltProgram("brickvolley"), {"--headless", "--frames", "5", "--data-dir", data});
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_NE(second.err.find("Brick Volley is already running on the saved progress in " + data), std::string::npos)
      << second.err;
  EXPECT_TRUE(second.out.empty());
  // SIGTERM ends the first one the way it ends by itself: its progress kept.
  EXPECT_EQ(first.Stop(SIGTERM), 128 + SIGTERM);
  engine::PrefsStore store((fs::path(data) / "prefs.db").string(), ProductSettings::StoreKey());
  EXPECT_FALSE(store.LastRecovery());
  EXPECT_TRUE(store.GetBool("firstLogin"));
  EXPECT_TRUE(fs::exists(fs::path(data) / "prefs.db.backup1"));
  EXPECT_EQ(RunChild(BuiltProgram("brickvolley"), {"--headless", "--frames", "5", "--data-dir", data}).exitCode, 0);
}

// In a window, the second copy says so in a message box.
TEST(SavedProgressRun, ASecondCopyInAWindowSaysSoInAMessageBox) {
  if (!XvfbDisplay::Installed() || ProgramOnPath("xdotool").empty() || ProgramOnPath("xwininfo").empty()) {
    GTEST_SKIP() << "no Xvfb, xdotool or xwininfo";
  }
  XvfbDisplay display;
  ASSERT_TRUE(display.Ready());
  TempDir dir;
  const std::string data = dir.File("data");
  LongRun first({"--headless", "--frames", "20000000", "--data-dir", data});
  ASSERT_TRUE(HeldByAGame(data));
  BackgroundProcess second(BuiltProgram("brickvolley").string(), {"--data-dir", data},
                           {{"SDL_VIDEODRIVER", "x11"}, {"BRICKVOLLEY_NO_MESSAGE_BOX", "0"}});
  // The box is the only window on the display: found by its title, its button pressed by a click of
  // the X server's pointer.
  int x = 0, y = 0, width = 0, height = 0;
  for (int i = 0; i < 250 && width == 0; ++i) {
    std::this_thread::sleep_for(20ms);
    const std::string tree = RunChild(ProgramOnPath("xwininfo"), {"-root", "-tree"}).out;
    const size_t at = tree.find("\"Brick Volley\"");
    if (at != std::string::npos) {
      std::sscanf(tree.c_str() + tree.find(')', at) + 1, " %dx%d+%d+%d", &width, &height, &x, &y);
    }
  }
  ASSERT_GT(width, 0) << "no message box";
  std::this_thread::sleep_for(300ms);  // drawn
  EXPECT_TRUE(second.Running());
  RunChild(ProgramOnPath("xdotool"),
           {"mousemove", std::to_string(x + width / 2), std::to_string(y + height - 35), "click", "1"});
  for (int i = 0; i < 250 && second.Running(); ++i) std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(second.Running()) << "the box's button did not close it";
  first.Stop(SIGTERM);
}

// A disk of 200 KB holds the store, its log and a backup through a game of every mode; nothing
// the games made is lost.
TEST(SavedProgressRun, ASmallDiskKeepsEveryGameOfEveryMode) {
  SmallDisk disk(200);
  if (!disk.Mounted()) GTEST_SKIP() << "no disk of its own can be mounted here";
  const std::string data = disk.Path().string();
  for (const char* mode : {"stage", "ball100", "classic", "shooting", "stage"}) {
    SCOPED_TRACE(mode);
    ChildResult r = RunChild(BuiltProgram("brickvolley"),
                             {"--headless", "--autoplay", mode, "--games", "1", "--seed", "3", "--data-dir", data});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json summary = nlohmann::json::parse(r.out);
    engine::PrefsStore store(disk.File("prefs.db"), ProductSettings::StoreKey());
    EXPECT_TRUE(store.SaveProblem().empty()) << store.SaveProblem();
    EXPECT_EQ(store.GetInt("Money"), summary["coins"].get<int>());
    EXPECT_EQ(store.GetInt("CurGameStage"), summary["stage"].get<int>());
    EXPECT_LE(fs::file_size(disk.File("prefs.db-wal")), 3 * fs::file_size(disk.File("prefs.db")) + 65536);
  }
  // A backup is made only where it leaves the store room to grow: here perhaps one, perhaps none.
}

// A store cut to nothing comes back from its backup, and the run says what came back.
TEST(SavedProgressRun, AStoreCutToNothingComesBackFromTheBackup) {
  TempDir dir;
  const std::string data = dir.File("data");
  ChildResult made = RunChild(BuiltProgram("brickvolley"), {"--headless", "--autoplay", "classic", "--games", "1",
                                                            "--seed", "8", "--data-dir", data});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const int coins = nlohmann::json::parse(made.out)["coins"].get<int>();
  WriteBytes(fs::path(data) / "prefs.db", "");
  fs::remove(fs::path(data) / "prefs.db-wal");
  ChildResult r = RunChild(BuiltProgram("brickvolley"), {"--headless", "--frames", "5", "--data-dir", data});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("is empty"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("from its backups"), std::string::npos) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out)["coins"].get<int>(), coins);
}

// A headless replay stopped by a signal takes its scratch copy of the progress with it.
TEST(SavedProgressRun, AReplayStoppedByASignalLeavesNoScratchFolder) {
  TempDir dir;
  const fs::path game = BuiltProgram("brickvolley");
  ASSERT_EQ(RunChild(game, {"--headless", "--data-dir", dir.File("data"), "--record", dir.File("long.replay"),
                            "--frames", "2000000", "--seed", "2"})
                .exitCode,
            0);
  const fs::path scratch = dir.Path() / "tmp";
  fs::create_directory(scratch);
  ScopedEnv tmp("TMPDIR", scratch.c_str());
  for (int signal : {SIGINT, SIGTERM}) {
    LongRun replay({"--headless", "--replay", dir.File("long.replay")});
    for (int i = 0; i < 250 && fs::is_empty(scratch); ++i) std::this_thread::sleep_for(20ms);
    ASSERT_FALSE(fs::is_empty(scratch)) << "the replay made no scratch folder";
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(replay.Stop(signal), 128 + signal);
    EXPECT_TRUE(fs::is_empty(scratch)) << fs::directory_iterator(scratch)->path();
  }
}

// A window.json that is a folder is named and passed over: the window opens centred and the game plays.
TEST(SavedProgressRun, AWindowStateThatIsAFolderIsPassedOver) {
  if (!XvfbDisplay::Installed()) GTEST_SKIP() << "no Xvfb";
  XvfbDisplay display;
  ASSERT_TRUE(display.Ready());
  TempDir dir;
  const fs::path data = dir.Path() / "data";
  fs::create_directories(data / ProductSettings::WindowFileName);
  ScopedEnv video("SDL_VIDEODRIVER", "x11");
  ScopedEnv leaks("ASAN_OPTIONS", "detect_leaks=0");
  ChildResult r = RunChild(BuiltProgram("brickvolley"),
                           {"--data-dir", data.string(), "--autoplay", "classic", "--turns", "1", "--seed", "4"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("it is a folder, not a file"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("cannot keep the window's place"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::is_directory(data / ProductSettings::WindowFileName));
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Seeded bot runs that play whole games of each kind of field.
const std::vector<std::vector<std::string>> kRuns = {
    {"--autoplay", "classic", "--games", "5", "--seed", "7"},
    {"--autoplay", "stage", "--stage", "1", "--games", "4", "--seed", "3"},
};

// The summary line of a seeded bot run of `program` from a fresh data folder.
std::string SeededRun(const fs::path& program, const std::vector<std::string>& play) {
  TempDir dir;
  std::vector<std::string> args{"--headless", "--data-dir", dir.Path().string()};
  args.insert(args.end(), play.begin(), play.end());
  ChildResult r = RunChild(program, args);
  EXPECT_EQ(r.exitCode, 0) << program << ": " << r.err;
  return r.out;
}

// Keeps a few cores busy for as long as it lives (a few: the machine may be shared).
class BusyCpu {
 public:
  BusyCpu() {
    unsigned n = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
    for (unsigned i = 0; i < n; ++i) {
      spinners_.emplace_back([this] {
        volatile uint64_t x = 0;
        while (!stop_) x = x + 1;
      });
    }
  }
  ~BusyCpu() {
    stop_ = true;
    for (auto& t : spinners_) t.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> spinners_;
};

// When a file under the game's sources was last changed.
fs::file_time_type NewestSource() {
  fs::file_time_type newest = fs::file_time_type::min();
  for (const char* dir : {"app", "core", "data", "engine", "lobby", "play", "resources", "scenes", "services"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(BV_SOURCE_DIR) / dir)) {
      if (entry.is_regular_file()) newest = std::max(newest, entry.last_write_time());
    }
  }
  return newest;
}

}  // namespace

// Nothing in a seeded run may follow the speed of the machine: with every core busy, the same seed
// plays the same games, to the byte of the summary.
TEST(SeededReplay, TheSameSeedPlaysTheSameGamesOnABusyMachine) {
  const fs::path game = BuiltProgram("brickvolley");
  for (const auto& run : kRuns) {
    SCOPED_TRACE(run[1]);
    std::string quiet = SeededRun(game, run);
    std::string busy;
    {
      BusyCpu load;
      busy = SeededRun(game, run);
    }
    ASSERT_FALSE(quiet.empty());
    EXPECT_EQ(busy, quiet);
  }
}

// Nor may it follow the build: the sanitized build's game (unoptimised, where undefined behaviour
// would show) plays the same games as the plain build's. ./test.sh builds the plain build first, so
// the sanitized build's tests compare with it; the plain build has nothing to compare with.
TEST(SeededReplay, ThePlainAndTheSanitizedBuildPlayTheSameGames) {
  const fs::path other = BV_COMPARE_WITH;
  if (other.empty()) {
    GTEST_SKIP() << "this build compares with no other; the sanitized build compares itself with this one";
  }
  if (!fs::exists(other)) {
    GTEST_SKIP() << "no game at " << other << " to compare with (./test.sh builds it before the sanitized tests)";
  }
  if (fs::last_write_time(other) < NewestSource()) {
    GTEST_SKIP() << other << " is older than the sources (./test.sh rebuilds it before the sanitized tests)";
  }
  for (const auto& run : kRuns) {
    SCOPED_TRACE(run[1]);
    std::string mine = SeededRun(BuiltProgram("brickvolley"), run);
    ASSERT_FALSE(mine.empty());
    EXPECT_EQ(SeededRun(other, run), mine);
  }
}

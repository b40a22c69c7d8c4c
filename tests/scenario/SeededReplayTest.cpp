#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/ScopedEnv.h"
#include "tests/helpers/TempDir.h"
#include "tests/helpers/XvfbDisplay.h"

namespace fs = std::filesystem;

namespace {

// Seeded bot runs that play whole games of each kind of field.
const std::vector<std::vector<std::string>> kRuns = {
    {"--autoplay", "classic", "--games", "5", "--seed", "7"},
    {"--autoplay", "stage", "--stage", "1", "--games", "4", "--seed", "3"},
    {"--autoplay", "stage", "--stage", "101", "--games", "3", "--seed", "3", "--bot", "skilled"},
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

// Bot games of every mode, each recorded from the progress a game before it left.
const std::vector<std::vector<std::string>> kRecorded = {
    {"--autoplay", "stage", "--stage", "1", "--games", "1", "--seed", "11"},
    {"--autoplay", "ball100", "--games", "1", "--seed", "12"},
    {"--autoplay", "classic", "--games", "1", "--seed", "13"},
    {"--autoplay", "stage", "--stage", "121", "--games", "1", "--seed", "14", "--bot", "skilled"},
};

// A run's summary line, after checking that the run ended well.
nlohmann::json RunSummary(const ChildResult& r) {
  EXPECT_EQ(r.exitCode, 0) << r.err;
  nlohmann::json summary = nlohmann::json::parse(r.out, nullptr, false);
  EXPECT_TRUE(summary.is_object()) << r.out;
  return summary;
}

// A replay in a window takes as long as the game took. Under the sanitizers every mode still plays back
// headless through its own game code, and the window plays back the first game alone: what the window
// adds (its frame pacing and drawing) is the same for every mode. The plain build shows every one.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kWindowReplays = 1;
#else
constexpr size_t kWindowReplays = 4;
#endif

// What a played-back run's summary holds must be what the recorded run's held, the game's clocks too.
void ExpectSameGame(const nlohmann::json& recorded, const nlohmann::json& played) {
  ASSERT_TRUE(played.contains("coins") && played.contains("score")) << played.dump();
  for (const auto& [key, value] : played.items()) EXPECT_EQ(recorded.value(key, nlohmann::json()), value) << key;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// Runs with SDL drawing into the X display: the tests' environment names SDL's dummy video driver,
// and SDL's x11 driver keeps D-Bus buffers to the end of the process, which a sanitizer build would
// count as leaks.
struct X11Video {
  ScopedEnv driver{"SDL_VIDEODRIVER", "x11"};
  ScopedEnv leaks{"ASAN_OPTIONS", "detect_leaks=0"};
};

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

// Nor may it follow the build: the sanitized build's game (at -O1 with every sanitizer check, where
// undefined behaviour would show) plays the same games as the plain build's. ./test.sh builds the
// plain build first, so the sanitized build's tests compare with it; the plain build has nothing to
// compare with.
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

// A bot game of each mode, recorded, plays back to the same end: headless, and in a real window at
// the window's pace. Each is recorded from the progress an earlier game left, which the replay
// brings along; the progress in the player's own data folder is never touched by watching.
TEST(SeededReplay, RecordedGamesOfEveryModePlayBackToTheSameSummary) {
  const fs::path game = BuiltProgram("brickvolley");
  TempDir home;
  const fs::path playersData = home.Path() / "data";
  ScopedEnv playersFolder("XDG_DATA_HOME", playersData.c_str());
  std::unique_ptr<XvfbDisplay> display;
  if (XvfbDisplay::Installed()) display = std::make_unique<XvfbDisplay>();
  for (size_t i = 0; i < kRecorded.size(); ++i) {
    const auto& run = kRecorded[i];
    SCOPED_TRACE(run[1]);
    TempDir dir;
    const std::string data = dir.File("data"), replay = dir.File("game.replay");
    std::vector<std::string> before{"--headless", "--data-dir", data, "--autoplay", run[1], "--games", "1"};
    ASSERT_EQ(RunChild(game, before).exitCode, 0);
    std::vector<std::string> args{"--headless", "--data-dir", data, "--record", replay};
    args.insert(args.end(), run.begin(), run.end());
    nlohmann::json recorded = RunSummary(RunChild(game, args));
    ASSERT_FALSE(recorded["games"].empty());

    ExpectSameGame(recorded, RunSummary(RunChild(game, {"--headless", "--replay", replay})));
    if (!display || !display->Ready() || i >= kWindowReplays) continue;
    X11Video video;
    ExpectSameGame(recorded, RunSummary(RunChild(game, {"--replay", replay})));
  }
  EXPECT_FALSE(fs::exists(playersData)) << "a replay wrote to the player's data folder";
  if (!display) GTEST_SKIP() << "played back headless only: no Xvfb (scripts/install-deps.sh test installs xvfb)";
}

// A game recorded in a real window, whose frames last as long as the wall clock says, plays back
// headless to the same end.
TEST(SeededReplay, AGameRecordedInAWindowPlaysBackHeadless) {
  if (!XvfbDisplay::Installed()) GTEST_SKIP() << "no Xvfb (scripts/install-deps.sh test installs xvfb)";
  XvfbDisplay display;
  ASSERT_TRUE(display.Ready());
  const fs::path game = BuiltProgram("brickvolley");
  TempDir dir;
  nlohmann::json recorded;
  {
    X11Video video;
    recorded = RunSummary(RunChild(game, {"--data-dir", dir.File("data"), "--record", dir.File("window.replay"),
                                          "--autoplay", "classic", "--turns", "3", "--seed", "21"}));
  }
  EXPECT_EQ(recorded["turns"], 3);
  // Frames of the wall clock's length: nearly every frame has a line of its own.
  EXPECT_GT(Lines(ReadText(dir.File("window.replay"))).size(), recorded["frames"].get<size_t>() / 2);
  ExpectSameGame(recorded, RunSummary(RunChild(game, {"--headless", "--replay", dir.File("window.replay")})));
}

// A replay that is damaged, from another format or version of the game, or that does not end as it
// was recorded is refused with one line naming the file and what is wrong; one that was cut short
// (the game stopped while recording it) plays the frames it holds.
TEST(SeededReplay, ADamagedOrForeignReplayIsRefusedClearly) {
  const fs::path game = BuiltProgram("brickvolley");
  TempDir dir;
  const fs::path good = dir.File("good.replay");
  ASSERT_EQ(RunChild(game, {"--headless", "--data-dir", dir.File("data"), "--record", good.string(), "--autoplay",
                            "classic", "--turns", "2", "--seed", "5"})
                .exitCode,
            0);
  const std::vector<std::string> lines = Lines(ReadText(good));
  ASSERT_GE(lines.size(), 4u);
  auto edited = [&](size_t index, const std::string& from, const std::string& to) {
    std::vector<std::string> copy = lines;
    size_t at = copy[index].find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) copy[index].replace(at, from.size(), to);
    return Joined(copy);
  };
  const size_t input = 2;  // the first frame with input
  ASSERT_NE(lines[input].find("\"pointer\""), std::string::npos) << lines[input];
  struct Case {
    std::string name;
    std::string text;
    std::string says;
  };
  std::vector<std::string> swapped = lines;
  std::swap(swapped[input], swapped[input + 1]);
  for (const Case& c : std::vector<Case>{
           {"not a replay", "{\"scene\":\"Ingame\"}\n", "is not a Brick Volley replay"},
           {"empty", "", "is empty"},
           {"another format", edited(0, "\"format\":1", "\"format\":2"), "another format"},
           {"another version", edited(0, "\"game\":\"", "\"game\":\"9.9-"), "was recorded by Brick Volley 9.9-"},
           {"a line cut in the middle", edited(input, ",{", "{"), "damaged at line 3"},
           {"an input it does not know", edited(input, "\"pointer\"", "\"keys\""), "does not know ('keys')"},
           {"a pointer of no kind", edited(input, "\"down\"", "\"hover\""), "no known kind"},
           {"frames out of order", Joined(swapped), "out of order"},
           {"a saved record of no type", edited(0, "\"progress\":{}", "\"progress\":{\"Money\":[\"money\",5]}"),
            "no known type"},
           {"a stage outside the game", edited(0, "\"stage\":null", "\"stage\":1001"), "out of range"},
           // Numbers no conversion may meet unchecked, and lengths past the command line's own.
           {"a seed past 64 bits", edited(0, "\"seed\":5", "\"seed\":18446744073709551616"), "a seed that is not"},
           {"a clock of 1e30", edited(0, "\"clock_utc\":", "\"clock_utc\":1e30,\"was\":"), "a clock time out of range"},
           {"the last clock second of int64", edited(0, "\"clock_utc\":", "\"clock_utc\":9223372036854775807,\"was\":"),
            "a clock time out of range"},
           {"an end at 9e18", edited(lines.size() - 1, "\"end\":", "\"end\":9000000000000000000,\"was\":"),
            "a frame count out of range"},
           {"a last frame of 10^18", edited(lines.size() - 2, "[", "[1000000000000000"), "a frame number out of range"},
           {"another end", edited(lines.size() - 1, "\"coins\":", "\"coins\":1"),
            "did not play back as recorded: coins"},
       }) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir.Path() / "bad.replay";
    WriteText(file, c.text);
    ChildResult r = RunChild(game, {"--headless", "--replay", file.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.name == "another end" ? "replay" : file.string()), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  EXPECT_EQ(RunChild(game, {"--headless", "--replay", dir.File("missing.replay")}).exitCode, 1);
  // What is no file is refused before a byte is read (a FIFO nobody writes would wait for ever, and
  // /dev/zero never ends).
  ASSERT_EQ(mkfifo(dir.File("fifo.replay").c_str(), 0644), 0);
  for (const std::string& odd : {dir.File("fifo.replay"), std::string("/dev/zero"), dir.Path().string()}) {
    ChildResult r = RunChild(game, {"--headless", "--replay", odd});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot read the replay " + odd + ": it is"), std::string::npos) << r.err;
  }
  ChildResult unwritable = RunChild(game, {"--headless", "--data-dir", dir.File("data"), "--record",
                                           dir.File("no-such-folder/game.replay"), "--frames", "5"});
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_NE(unwritable.err.find("cannot write the replay"), std::string::npos) << unwritable.err;

  // Cut short in the middle of a line, without its end line: played up to there.
  std::string cut = Joined(std::vector<std::string>(lines.begin(), lines.end() - 1));
  cut.resize(cut.size() - 5);
  WriteText(dir.File("cut.replay"), cut);
  ChildResult r = RunChild(game, {"--headless", "--replay", dir.File("cut.replay")});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("has no end line"), std::string::npos) << r.err;
  EXPECT_FALSE(r.out.empty());
}

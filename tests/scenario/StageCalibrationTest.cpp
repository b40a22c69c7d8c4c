// stagegen --calibrate and the calibration file it writes: a damaged file is refused with its line
// named, a game that goes wrong stops the run with nothing written, and a run is reproducible to the
// byte from its seeds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* header =
    "file,hit_scale,tries,skilled_clear,random_clear,skilled_q20,skilled_q50,skilled_q80,random_q20,random_q50,"
    "random_q80,star1,star2,star3";
constexpr const char* goodRow = "Stage/1,1.5000,8,0.8750,0.2500,100,200,300,10,20,30,90,180,300";

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(StageCalibration, ADamagedCalibrationFileIsRefusedWithItsLineNamed) {
  struct Case {
    const char* what;
    std::string secondRow;
    const char* message;
  };
  const std::vector<Case> cases{
      {"a field missing", "Stage/2,1.5000,8,0.8750,0.2500,100,200,300,10,20,30,90,180", ":3: expected 14 fields"},
      {"a scale of 0", "Stage/2,0,8,0.8750,0.2500,100,200,300,10,20,30,90,180,300", ":3: a value is out of range"},
      {"a negative scale", "Stage/2,-2,8,0.8750,0.2500,100,200,300,10,20,30,90,180,300", ":3: a value is out of range"},
      {"a clear rate above 1", "Stage/2,1,8,1.5,0.2500,100,200,300,10,20,30,90,180,300", ":3: a value is out of range"},
      {"a file listed twice", goodRow, ":3: Stage/1 is listed twice"},
      {"no such file", "Stage/x,1,8,0.8750,0.2500,100,200,300,10,20,30,90,180,300", ":3: a field does not read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::ofstream(dir.File("bad.csv")) << header << '\n' << goodRow << '\n' << c.secondRow << '\n';
    ChildResult r =
        RunChild(BuiltProgram("stagegen"), {"--calibration", dir.File("bad.csv"), "--out", dir.File("out")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(dir.File("bad.csv") + c.message), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir.Path() / "out"));
  }
}

// A game that fails, or ends without the summary of its game, names the stage and the seed; the
// calibration, its report and the stage folder are left as they were.
TEST(StageCalibration, AGameThatGoesWrongStopsTheRunAndNothingIsWritten) {
  struct Case {
    const char* program;
    const char* message;
  };
  for (const Case& c : {Case{"false", "the game exited with code 1"}, Case{"true", "printed no summary"}}) {
    SCOPED_TRACE(c.program);
    TempDir dir;
    // A stand-in for the game, with resources beside it as the game has.
    fs::create_directories(dir.Path() / "game" / "resources");
    fs::copy_file(ProgramOnPath(c.program), dir.Path() / "game" / c.program);
    ChildResult r =
        RunChild(BuiltProgram("stagegen"), {"--calibrate", "--stages", "3-4", "--skip-ball-layouts", "--jobs", "2",
                                            "--game", dir.File(std::string("game/") + c.program), "--calibration",
                                            dir.File("c.csv"), "--report", dir.File("c.md"), "--out", dir.File("out")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("(skilled bot, seed 1000030"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nothing written"), std::string::npos) << r.err;
    for (const char* written : {"c.csv", "c.md", "out"}) EXPECT_FALSE(fs::exists(dir.Path() / written)) << written;
  }
  TempDir dir;
  ChildResult r = RunChild(BuiltProgram("stagegen"), {"--calibrate", "--stages", "9-3", "--out", dir.File("out")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("--stages 9-3"), std::string::npos) << r.err;
}

// Two runs over the same stages play the same games: the same calibration to the byte, with a row per
// file played, and the stage folder written from it. A third run takes every game from the cache the
// first one kept, and plays none.
TEST(StageCalibration, ARunIsReproducibleFromItsSeeds) {
  TempDir dir;
  std::string output;
  for (const char* run : {"a", "b", "c"}) {
    std::vector<std::string> args{"--calibrate",   "--stages",
                                  "1-2",           "--skip-ball-layouts",
                                  "--tries",       "2",
                                  "--passes",      "2",
                                  "--jobs",        "2",
                                  "--game",        BuiltProgram("brickvolley").string(),
                                  "--calibration", dir.File(std::string(run) + ".csv"),
                                  "--report",      dir.File(std::string(run) + ".md"),
                                  "--out",         dir.File(std::string("out-") + run)};
    if (std::string(run) != "b") args.insert(args.end(), {"--cache", dir.File("games.txt")});
    ChildResult r = RunChild(BuiltProgram("stagegen"), args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    output = r.out;
  }
  const std::string csv = Bytes(dir.Path() / "a.csv");
  EXPECT_EQ(csv, Bytes(dir.Path() / "b.csv"));
  EXPECT_EQ(csv, Bytes(dir.Path() / "c.csv"));
  EXPECT_NE(output.find("done: 0 games"), std::string::npos) << output;
  EXPECT_EQ(csv.rfind(std::string(header) + "\nStage/1,", 0), 0u) << csv;
  EXPECT_NE(csv.find("\nStage/2,"), std::string::npos) << csv;
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3) << csv;
  EXPECT_NE(Bytes(dir.Path() / "a.md").find("Stages the skilled bot never clears: 0"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir.Path() / "out-a" / "Stage" / "1000.json"));
  EXPECT_EQ(Bytes(dir.Path() / "out-a" / "Stage" / "2.json"), Bytes(dir.Path() / "out-b" / "Stage" / "2.json"));
}

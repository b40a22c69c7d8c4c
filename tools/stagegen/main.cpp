// stagegen: writes the game's stage files from a seed, or checks a folder of them.
//
//   stagegen [--seed N] [--out DIR] [--calibration FILE]
//                                     writes DIR/Stage/1..1000.json and DIR/Ball/1..30.json, each
//                                     file's hits scaled and its stars set as FILE says
//                                     (tools/stagegen/calibration.csv when it exists)
//   stagegen --check DIR              reads every one of them as the game does and lists the problems
//   stagegen --sheet N [--out FILE]   draws chapter N's 20 stages as they start on one picture
//                                     (FILE, chapter-N.png by default), from the game's resources
//   stagegen --calibrate [--tries K] [--jobs N] [--game PATH] [--stages A-B] [--cache FILE] ...
//                                     plays every stage file with the skilled and the random bot to
//                                     find its hit scale and star scores, then writes FILE (the
//                                     calibration), the report and the stage folder from them
//
// DIR is the stage folder of the resources, resources/NewMapData by default.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <tuple>

#include "data/MapDataList.h"
#include "engine/platform/Resources.h"
#include "tools/stagegen/Calibration.h"
#include "tools/stagegen/CalibrationReport.h"
#include "tools/stagegen/Calibrator.h"
#include "tools/stagegen/ContactSheet.h"
#include "tools/stagegen/StageGenerator.h"

namespace {

namespace fs = std::filesystem;

// A subfolder of the stage folder, holding files numbered from 1 to count.
struct Folder {
  const char* name;
  int count;
};
// Write and Check both walk this table, so they cover the same files in the same order.
constexpr Folder folders[] = {{"Stage", StageGenerator::stageCount}, {"Ball", StageGenerator::ballLayoutCount}};

// Builds and writes one layout at a time and returns the process's exit code. It stops at the
// first file it cannot write, and the files written before that stay on disk.
int Write(const fs::path& out, uint64_t seed, const Calibration* calibration) {
  StageGenerator generator(seed, calibration);
  for (const Folder& folder : folders) {
    fs::create_directories(out / folder.name);
    for (int n = 1; n <= folder.count; ++n) {
      // The count tells the two folders apart, which works because 1000 and 30 differ. A further
      // folder with any other count would be filled with ball layouts.
      MapDataList map = folder.count == StageGenerator::stageCount ? generator.Stage(n) : generator.BallLayout(n);
      fs::path file = out / folder.name / (std::to_string(n) + ".json");
      std::ofstream stream(file, std::ios::binary | std::ios::trunc);
      stream << map.ToJson();
      // A failed open also ends up here, since writing to an unopened stream leaves it in a failed
      // state.
      if (!stream) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        return 1;
      }
    }
  }
  std::printf("wrote %d stages and %d hundred-ball layouts to %s (seed %llu)\n", StageGenerator::stageCount,
              StageGenerator::ballLayoutCount, out.c_str(), static_cast<unsigned long long>(seed));
  return 0;
}

// Goes on past a bad file so that one run lists every problem, then returns 1 if there was at
// least one.
int Check(const fs::path& dir) {
  engine::Resources files(dir);
  int broken = 0, total = 0;
  for (const Folder& folder : folders) {
    for (int n = 1; n <= folder.count; ++n, ++total) {
      std::string name = std::string(folder.name) + "/" + std::to_string(n);
      auto text = files.LoadText(name);
      // This text stands when the file has no content to parse, because the test below then stops
      // before FromJson.
      std::string problem = "missing";
      if (text && MapDataList::FromJson(*text, problem)) continue;
      std::fprintf(stderr, "%s: %s\n", name.c_str(), problem.c_str());
      ++broken;
    }
  }
  std::printf("%d of %d stage files are sound\n", total - broken, total);
  return broken == 0 ? 0 : 1;
}

int Sheet(int chapter, const std::string& file) {
  engine::Image sheet = ContactSheet::Render(chapter);
  if (!sheet.WritePng(file)) {
    std::fprintf(stderr, "stagegen: cannot write %s\n", file.c_str());
    return 1;
  }
  std::printf("wrote chapter %d's stages to %s\n", chapter, file.c_str());
  return 0;
}

// What the calibration flags fill in. The stage range stays text until Calibrate parses it into
// run.firstStage and run.lastStage, so a bad range is reported there and not by the option parser.
struct CalibrateOptions {
  Calibrator::Options run;
  std::string stages = "1-1000";
  std::string report = "tools/stagegen/calibration.md";
};

// "A-B" with 1 <= A <= B <= 1000.
bool ReadStages(const std::string& text, int& first, int& last) {
  // Splits at the first dash, so "-5-9" leaves an empty first number, which stoi refuses by
  // throwing.
  const size_t dash = text.find('-');
  if (dash == std::string::npos) return false;
  try {
    size_t used = 0;
    first = std::stoi(text.substr(0, dash), &used);
    // stoi stops quietly at the first character that is no digit: "3x-9" uses 1 of the 2
    // characters before the dash and is turned down here.
    if (used != dash) return false;
    last = std::stoi(text.substr(dash + 1), &used);
    if (used != text.size() - dash - 1) return false;
  } catch (const std::exception&) {
    // Reached for text without a number and for one too large for an int.
    return false;
  }
  return first >= 1 && first <= last && last <= StageGenerator::stageCount;
}

// Nothing is written unless every game was played.
int Calibrate(CalibrateOptions options, const fs::path& calibrationFile, const Calibration& start,
              const fs::path& out) {
  // The options are this function's own copy, so the parsed range and the scratch folder can be
  // stored in them without changing the caller's.
  if (!ReadStages(options.stages, options.run.firstStage, options.run.lastStage)) {
    std::fprintf(stderr, "stagegen: --stages %s: expected FIRST-LAST within 1-1000\n", options.stages.c_str());
    return 1;
  }
  // mkdtemp replaces the X's in place with the name of the folder it made, so this has to be a
  // writable array and not a pointer to a literal.
  char pattern[] = "/tmp/stagegen-calibrate-XXXXXX";
  if (!mkdtemp(pattern)) {
    std::fprintf(stderr, "stagegen: cannot make a scratch folder\n");
    return 1;
  }
  options.run.scratch = pattern;
  const auto began = std::chrono::steady_clock::now();
  Calibrator calibrator(options.run, start);
  const std::string problem = calibrator.Run();
  std::error_code ignored;
  // Comes before the problem is looked at, so the scratch folder goes after a failed run as well
  // as a good one. With the error code given, a failed removal does not throw and cannot cost the
  // results.
  fs::remove_all(options.run.scratch, ignored);
  if (!problem.empty()) {
    std::fprintf(stderr, "stagegen: %s; nothing written\n", problem.c_str());
    return 1;
  }
  const Calibration result = calibrator.Result(start);
  // The time covers the games, the removal of the scratch folder and the making of the result. A
  // steady clock keeps it right if the system time is changed during a long run.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  const std::string report = CalibrationReport::Write(
      calibrator.Files(), calibrator.Rule(),
      {options.run.tries, options.run.jobs, calibrator.GamesPlayed(), calibrator.GamesFromCache(), seconds});
  std::ofstream reportFile(options.report, std::ios::binary | std::ios::trunc);
  reportFile << report;
  // The report goes first: if it cannot be written, the calibration file is not touched.
  if (!reportFile || !result.Write(calibrationFile)) {
    std::fprintf(stderr, "stagegen: cannot write %s or %s\n", calibrationFile.c_str(), options.report.c_str());
    return 1;
  }
  std::printf("%s\nwrote %s and %s\n", report.c_str(), calibrationFile.c_str(), options.report.c_str());
  // Uses the result in memory, with the same seed as the games. All stages and ball layouts are
  // written, even when only a part of the stages was played.
  return Write(out, options.run.seed, &result);
}

}  // namespace

// Registers the options, parses them, then runs one mode. The order of the tests matters: --sheet
// comes first, then --check, then --calibrate, and plain writing is what remains.
int main(int argc, char** argv) {
  CLI::App app{"Writes the stage files of Brick Volley from a seed, or checks them."};
  uint64_t seed = StageGenerator::defaultSeed;
  std::string out = "resources/NewMapData";
  std::string check;
  std::string calibrationFile = "tools/stagegen/calibration.csv";
  app.add_option("--seed", seed, "seed of the layouts");
  auto* calibrationOption =
      app.add_option("--calibration", calibrationFile, "hit scales and star scores found by playing the stages");
  int sheet = 0;
  auto* outOption =
      app.add_option("--out", out, "stage folder to write (Stage/ and Ball/ inside it); with --sheet, the picture");
  auto* checkOption = app.add_option("--check", check, "stage folder to check instead of writing");
  app.add_option("--sheet", sheet, "draw the stages of this chapter (1 to 50) on one picture instead of writing")
      ->excludes(checkOption);
  CalibrateOptions calibrate;
  calibrate.run.game = "build/bin/brickvolley";
  // hardware_concurrency may return 0 when the count is not known, so at least one job is kept.
  calibrate.run.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  bool calibrating = false, skipBalls = false;
  auto* calibrateFlag =
      app.add_flag("--calibrate", calibrating, "play the stages with the bots to find their hit scales and star scores")
          ->excludes(checkOption);
  // These three whole-number options share one range and one condition, so a loop adds them. The
  // pointers lead into calibrate, which has to outlive the parse.
  for (auto [name, value, what] :
       {std::tuple{"--tries", &calibrate.run.tries, "games per stage file and bot"},
        std::tuple{"--jobs", &calibrate.run.jobs, "games played at once"},
        std::tuple{"--passes", &calibrate.run.passes, "passes of the search for the scales"}}) {
    // needs makes it a parse error to give the option without --calibrate, so it is not silently
    // ignored in the other modes.
    app.add_option(name, *value, what)->check(CLI::Range(1, BotGame::maxTries))->needs(calibrateFlag);
  }
  app.add_option("--game", calibrate.run.game, "the game's program, its resources beside it")->needs(calibrateFlag);
  app.add_option("--stages", calibrate.stages, "the stages to play, FIRST-LAST")->needs(calibrateFlag);
  app.add_flag("--skip-ball-layouts", skipBalls, "leave the hundred-ball layouts out")->needs(calibrateFlag);
  app.add_option("--time-limit", calibrate.run.secondsPerGame, "seconds one game may take")
      ->check(CLI::Range(1.0, 3600.0))
      ->needs(calibrateFlag);
  app.add_option("--search-minutes", calibrate.run.searchMinutes,
                 "start no pass of the search for the scales after this many minutes")
      ->check(CLI::Range(0.0, 1440.0))
      ->needs(calibrateFlag);
  app.add_option("--cache", calibrate.run.cache, "keep the games played in this file, and take those it holds")
      ->needs(calibrateFlag);
  app.add_option("--report", calibrate.report, "where the calibration's report goes")->needs(calibrateFlag);
  // On a parse error, and for --help, this macro returns from main with the parser's exit code.
  CLI11_PARSE(app, argc, argv);
  try {
    // Asks whether the option was given and not for its value, so an explicit 0 does not fall
    // through to writing the stage folder.
    if (app.count("--sheet")) {
      // out already holds the default stage folder, so only the option's count shows whether a
      // picture name was given. Without one, chapter 3 goes to chapter-3.png.
      return Sheet(sheet, outOption->count() ? out : "chapter-" + std::to_string(sheet) + ".png");
    }
    if (!check.empty()) return Check(check);
    Calibration calibration;
    // A calibration run starts afresh where there is no file yet; it writes one.
    const bool useCalibration = fs::exists(calibrationFile) || (calibrationOption->count() && !calibrating);
    // When writing, a calibration file named on the command line goes to Read even if it does not
    // exist, while a missing default file is passed over.
    if (useCalibration) {
      if (std::string problem = calibration.Read(calibrationFile); !problem.empty()) {
        std::fprintf(stderr, "stagegen: %s\n", problem.c_str());
        return 1;
      }
    }
    if (calibrating) {
      // Copied only now, after parsing, so that the games and the final writing use the same seed.
      calibrate.run.seed = seed;
      calibrate.run.ballLayouts = !skipBalls;
      return Calibrate(calibrate, calibrationFile, calibration, out);
    }
    // The null pointer tells the generator that there is no calibration, which an empty
    // Calibration object would not.
    return Write(out, seed, useCalibration ? &calibration : nullptr);
  } catch (const std::exception& e) {
    // Turns what the modes throw, such as a folder that cannot be created, into a message and exit
    // code 1.
    std::fprintf(stderr, "stagegen: %s\n", e.what());
    return 1;
  }
}

// stagegen: writes the game's stage files from a seed, or checks a folder of them.
//
//   stagegen [--seed N] [--out DIR] [--calibration FILE]
//                                     writes DIR/Stage/1..1000.json and DIR/Ball/1..30.json, each
//                                     file's hits scaled and its stars set as FILE says
//                                     (tools/stagegen/calibration.csv when it exists)
//   stagegen --check DIR              reads every one of them as the game does and lists the problems
//   stagegen --sheet N [--out FILE]   draws chapter N's 20 stages as they start on one picture
//                                     (FILE, chapter-N.png by default), from the game's resources
//
// DIR is the stage folder of the resources, resources/NewMapData by default.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/MapDataList.h"
#include "engine/platform/Resources.h"
#include "tools/stagegen/Calibration.h"
#include "tools/stagegen/ContactSheet.h"
#include "tools/stagegen/StageGenerator.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
  const char* name;
  int count;
};
constexpr Folder folders[] = {{"Stage", StageGenerator::stageCount}, {"Ball", StageGenerator::ballLayoutCount}};

int Write(const fs::path& out, uint64_t seed, const Calibration* calibration) {
  StageGenerator generator(seed, calibration);
  for (const Folder& folder : folders) {
    fs::create_directories(out / folder.name);
    for (int n = 1; n <= folder.count; ++n) {
      MapDataList map = folder.count == StageGenerator::stageCount ? generator.Stage(n) : generator.BallLayout(n);
      fs::path file = out / folder.name / (std::to_string(n) + ".json");
      std::ofstream stream(file, std::ios::binary | std::ios::trunc);
      stream << map.ToJson();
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

int Check(const fs::path& dir) {
  engine::Resources files(dir);
  int broken = 0, total = 0;
  for (const Folder& folder : folders) {
    for (int n = 1; n <= folder.count; ++n, ++total) {
      std::string name = std::string(folder.name) + "/" + std::to_string(n);
      auto text = files.LoadText(name);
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

}  // namespace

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
  CLI11_PARSE(app, argc, argv);
  try {
    if (app.count("--sheet")) {
      return Sheet(sheet, outOption->count() ? out : "chapter-" + std::to_string(sheet) + ".png");
    }
    if (!check.empty()) return Check(check);
    Calibration calibration;
    const bool useCalibration = calibrationOption->count() || fs::exists(calibrationFile);
    if (useCalibration) {
      if (std::string problem = calibration.Read(calibrationFile); !problem.empty()) {
        std::fprintf(stderr, "stagegen: %s\n", problem.c_str());
        return 1;
      }
    }
    return Write(out, seed, useCalibration ? &calibration : nullptr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "stagegen: %s\n", e.what());
    return 1;
  }
}

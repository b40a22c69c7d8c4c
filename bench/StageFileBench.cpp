// Stage files: loading one (read, parse, build and check the records) and loading all 1030 shipped
// files against reading and parsing the same bytes with nlohmann/json alone, interleaved in one run.
// "ratio" is the game's load over the bare parse.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ProductSettings.h"
#include "bench/ReferenceCheck.h"
#include "data/MapDataList.h"
#include "engine/platform/Resources.h"

namespace {

namespace fs = std::filesystem;

engine::Resources& Shipped() {
  static engine::Resources files(engine::Resources::FindRoot(fs::read_symlink("/proc/self/exe").parent_path(),
                                                             ProductSettings::InstalledResources));
  return files;
}

std::vector<std::string> AllNames() {
  std::vector<std::string> names;
  for (int n = 1; n <= 1000; ++n) names.push_back("NewMapData/Stage/" + std::to_string(n));
  for (int n = 1; n <= 30; ++n) names.push_back("NewMapData/Ball/" + std::to_string(n));
  return names;
}

size_t LoadStage(const std::string& name) {
  std::string error;
  auto map = MapDataList::FromJson(Shipped().LoadText(name).value_or(""), error);
  return map ? map->myBlockDatas.size() + map->AddBlockDatas.size() : 0;
}

size_t ParseOnly(const std::string& name) {
  auto text = Shipped().LoadText(name).value_or("");
  auto root = nlohmann::json::parse(text, nullptr, false);
  return root.size();
}

// The largest shipped file: a 21-slot stage late in the game.
void BM_LoadOneStageFile(benchmark::State& state) {
  const std::string name = "NewMapData/Stage/987";
  for (auto _ : state) benchmark::DoNotOptimize(LoadStage(name));
}
BENCHMARK(BM_LoadOneStageFile)->Unit(benchmark::kMicrosecond);

void BM_LoadAllStageFilesRatio(benchmark::State& state) {
  const auto names = AllNames();
  using Clock = std::chrono::steady_clock;
  Clock::duration game{}, parse{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (const auto& name : names) benchmark::DoNotOptimize(LoadStage(name));
    auto t1 = Clock::now();
    for (const auto& name : names) benchmark::DoNotOptimize(ParseOnly(name));
    auto t2 = Clock::now();
    game += t1 - t0;
    parse += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["game_ms"] = std::chrono::duration<double, std::milli>(game).count() / n;
  state.counters["json_ms"] = std::chrono::duration<double, std::milli>(parse).count() / n;
  state.counters["ratio"] = static_cast<double>(game.count()) / static_cast<double>(parse.count());
  CheckReference(state, static_cast<double>(game.count()) / static_cast<double>(parse.count()));
}
BENCHMARK(BM_LoadAllStageFilesRatio)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

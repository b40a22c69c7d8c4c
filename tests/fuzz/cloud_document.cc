// Fuzz target: the reader of the cloud document. Whatever the service sends, the reader refuses it
// with a reason or gives a document inside the game's bounds, which writes out and reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string problem;
  auto doc = GameData::Parse(std::string_view(reinterpret_cast<const char*>(data), size), problem);
  if (!doc) {
    if (problem.empty()) std::abort();
    return 0;
  }
  if (doc->stageStars.size() != GameData::kStages || doc->ingameItems.size() != GameData::kBoosters) std::abort();
  for (int stars : doc->stageStars)
    if (stars < 0 || stars > 3) std::abort();
  if (doc->coin < 0 || doc->charBallList.size() > GameData::kStages) std::abort();
  std::string again;
  auto back = GameData::Parse(doc->ToJson(), again);
  if (!back || back->ToJson() != doc->ToJson()) std::abort();
  return 0;
}
